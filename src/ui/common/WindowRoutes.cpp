#include "WindowRoutes.h"

#include "CentredOnPointerMonitor.h"
#include "TFormSettingsFrame.h"

// The program has no settings window, subframe editor or wizard of its own yet: a start that
// would open them goes on as if the user had closed them at once, and a menu entry that asks for
// them says so.

QWidget* CreateSettingsWindow(TDM&, int) {
    return nullptr;
}

bool HasWizard() {
    return false;
}

void RunWizard(TDM& dm) {
    SayPartMissing(dm, ProgramPart::Wizard);
}

void EditFrame(TDM& dm, const QString& framesKeyPath, const QString& frameName, QWidget* parent) {
    TFormSettingsFrame editor(dm, framesKeyPath, frameName, parent);
    editor.adjustSize();
    editor.move(CentredOnPointerMonitor(editor.frameGeometry().size()));
    editor.Run();
}

void EditSubFrame(TDM& dm, const QString&, const QString&, QWidget*) {
    SayPartMissing(dm, ProgramPart::SubFrameEditor);
}
