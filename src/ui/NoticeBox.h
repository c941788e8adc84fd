#pragma once

#include <QString>

// Shows a notice of the data module as a warning box above every window, modal to the
// application; the caller goes on at once, the box appears once the event loop runs.
void ShowNotice(const QString& title, const QString& text);
