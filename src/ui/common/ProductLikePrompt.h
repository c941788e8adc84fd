#pragma once

#include <QString>

class QWidget;
class TDM;

// After a Facebook sign-in: asks the new account's user (uid, the account's key name) to like
// the product's page, and likes it with the account's token on yes. Nothing when the data
// module does not hold the account.
void AskForProductLike(QWidget* parent, TDM& dm, const QString& uid);
