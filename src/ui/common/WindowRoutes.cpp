#include "WindowRoutes.h"

// The program has no settings window and no wizard of its own: a start that would open them goes
// on as if the user had closed them at once, and a menu entry that asks for them says so.

QWidget* CreateSettingsWindow(TDM&, int) {
    return nullptr;
}

bool HasWizard() {
    return false;
}

void RunWizard(TDM& dm) {
    SayPartMissing(dm, ProgramPart::Wizard);
}
