#pragma once

#include "UserNotice.h"

#include <QString>

// Shows a notice of the data module in a box above every window, modal to the application: a
// warning, an error or an information with OK, a question with Yes and No. The caller goes on at
// once; the box appears once the event loop runs, and a question's answer comes when the user
// closes it (No when closed without one).
void ShowNotice(const QString& title, const UserNotice& notice);
