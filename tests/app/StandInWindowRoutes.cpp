// Stand-ins for the settings window, the editors and the first-run wizard, which are built on their
// own: the program links these instead, so that tests run the start-up paths that open them. Each
// says on standard output what happened, one line each. The settings window closes itself after the
// milliseconds that TILEVISTA_STAND_IN_SETTINGS_OPEN_MS gives, as a user would close it.
#include "WindowRoutes.h"

#include <QApplication>
#include <QTimer>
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
        bool set = false;
        const int openMs =
            qEnvironmentVariableIntValue("TILEVISTA_STAND_IN_SETTINGS_OPEN_MS", &set);
        if (set) QTimer::singleShot(openMs, this, &QWidget::close);
    }
    ~StandInSettingsWindow() override { Say("settings window closed"); }
};

}  // namespace

QWidget* CreateSettingsWindow(TDM&, int) {
    return new StandInSettingsWindow;
}

void CloseSettingsWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* settings = dynamic_cast<StandInSettingsWindow*>(window);
            settings && settings->isVisible()) {
            settings->close();
            return;
        }
    }
}

void RunWizard(TDM&) {
    Say("wizard ran");
}

void EditFrame(TDM&, const QString&, const QString& frameName, QWidget*) {
    std::printf("frame editor opened on %s\n", qPrintable(frameName));
    std::fflush(stdout);
}

void EditSubFrame(TDM&, const QString&, const QString& subFrameName, QWidget*) {
    std::printf("subframe editor opened on %s\n", qPrintable(subFrameName));
    std::fflush(stdout);
}

void EditDataSource(TDM&, const QString& dataSourceName, QWidget*) {
    std::printf("data source editor opened on %s\n", qPrintable(dataSourceName));
    std::fflush(stdout);
}

QString AddDataSource(TDM&, DataSourceType type, QWidget*) {
    std::printf("data source editor opened on a new source of type %d\n", int(type));
    std::fflush(stdout);
    return {};
}

void PostPhotoToFacebook(TDM&, const QString& photoFile) {
    std::printf("post photo window opened on %s\n", qPrintable(photoFile));
    std::fflush(stdout);
}

void OpenInstagramDetails(TDM&, InstagramDetailsHost&, const InstagramDetailsRequest& request) {
    std::printf("instagram details opened on %s page %d\n",
                qPrintable(request.hasPhoto ? request.photo.id : "@" + request.userName),
                int(request.page));
    std::fflush(stdout);
}
