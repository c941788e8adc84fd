#include "WindowRoutes.h"

// The settings window and the wizard are not part of the program yet: a start that would open
// them goes on as if the user had closed them at once.

QWidget* CreateSettingsWindow(TDM&) { return nullptr; }

void RunWizard(TDM&) {}
