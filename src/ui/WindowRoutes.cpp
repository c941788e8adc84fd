#include "WindowRoutes.h"

// The program has no settings window and no wizard of its own: a start that would open them goes
// on as if the user had closed them at once.

QWidget* CreateSettingsWindow(TDM&, int) {
    return nullptr;
}

void RunWizard(TDM&) {}
