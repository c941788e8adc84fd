// Stand-ins for the settings window and the first-run wizard, which are built on their own: the
// program links these instead, so that tests run the start-up paths that open them. Each says on
// standard output what happened, one line each.
#include "WindowRoutes.h"

#include <QWidget>

#include <cstdio>

namespace {

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

class StandInSettingsWindow : public QWidget {
public:
    StandInSettingsWindow() {
        setWindowTitle(QStringLiteral("Settings"));
        Say("settings window opened");
    }
    ~StandInSettingsWindow() override { Say("settings window closed"); }
};

}  // namespace

QWidget* CreateSettingsWindow(TDM&) {
    return new StandInSettingsWindow;
}

void RunWizard(TDM&) {
    Say("wizard ran");
}
