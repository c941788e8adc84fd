#pragma once

class QWidget;
class TDM;

// The one way every start-up path and menu reaches the settings window and the first-run
// wizard, which are built on their own.

// A new settings window, not yet shown; none while the program has no settings window.
QWidget* CreateSettingsWindow(TDM& dm);
// Runs the first-run wizard modally and returns when it closes.
void RunWizard(TDM& dm);
