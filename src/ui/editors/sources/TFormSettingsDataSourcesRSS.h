#pragma once

#include "RssSourceModel.h"
#include "TFormSettingsDataSource.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The RSS feed editor: the feed's address, with a flag beside it when it is no web address, the
// user name and password sent with the feed's request, and Check, which asks the address on a
// worker whether it answers with a feed. A new source takes an address from the clipboard.
class TFormSettingsDataSourcesRSS : public TFormSettingsDataSource {
    Q_OBJECT
public:
    TFormSettingsDataSourcesRSS(TDM& dm, const QString& name, QWidget* parent = nullptr);

protected:
    bool CanFetch() override { return m_model.CanFetch(); }

private:
    void Check();
    void FlagUnusableUrl();

    RssSourceModel m_model;
    QLineEdit* m_url = nullptr;
    QLabel* m_urlProblem = nullptr;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_check = nullptr;
};
