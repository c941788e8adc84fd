// The entry point: picks the run mode from the first argument, keeps one tray instance per user
// session (a second start hands its command line over and ends), then starts the data module
// and the windows of the chosen mode.
#include "CommandLineForwarding.h"
#include "HintStyle.h"
#include "InstanceChannel.h"
#include "NoticeBox.h"
#include "RunMode.h"
#include "TDM.h"
#include "TFormDesktop.h"
#include "WindowRoutes.h"

#include <QApplication>
#include <QCoreApplication>

namespace {

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Wires the desktop window to the data module: Exit closes it, closing it ends the loop.
void wireDesktop(TDM& dm, TFormDesktop& desktop) {
    QObject::connect(&dm, &TDM::exitRequested, &desktop, &QWidget::close);
    QObject::connect(&desktop, &TFormDesktop::closed, qApp, &QCoreApplication::quit);
}

int runScreenSaver(TDM& dm, std::unique_ptr<platform::InstanceChannel> claim) {
    TFormDesktop desktop(dm, OutputMode::ScreenSaver);
    desktop.AttachChannel(std::move(claim));
    wireDesktop(dm, desktop);
    desktop.LoadSettings();
    desktop.ShowOnDesktop();
    return QApplication::exec();
}

int runConfigure(TDM& dm, std::unique_ptr<platform::InstanceChannel> claim) {
    if (dm.IsWizardNeeded()) {
        TFormDesktop desktop(dm, OutputMode::DesktopBackground);
        desktop.AttachChannel(std::move(claim));
        wireDesktop(dm, desktop);
        desktop.LoadSettings();
        desktop.show();
        dm.ShowWizard();
        desktop.close();
        return 0;
    }
    std::unique_ptr<QWidget> settings(CreateSettingsWindow(dm));
    if (!settings) return 0;
    QObject::connect(&dm, &TDM::exitRequested, settings.get(), &QWidget::close);
    settings->setAttribute(Qt::WA_QuitOnClose);
    settings->show();
    return QApplication::exec();
}

int runNormal(TDM& dm, std::unique_ptr<platform::InstanceChannel> claim, bool hidden) {
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.AttachChannel(std::move(claim));
    wireDesktop(dm, desktop);
    desktop.LoadSettings();
    desktop.show();
    if (dm.IsWizardNeeded()) {
        dm.ShowWizard();
        desktop.ShowOnDesktop();
    } else if (hidden) {
        desktop.HideOffScreen();  // only the tray icon remains
    } else {
        desktop.ShowOnDesktop();
    }
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const QStringList arguments = argumentsOf(argc, argv);
    const QString firstSwitch = FirstSwitch(arguments);

    std::unique_ptr<platform::InstanceChannel> claim;
    if (firstSwitch == QLatin1String("/S")) {
        claim = platform::InstanceChannel::claim(ScreenSaverWindowClass);
        if (!claim) return 0;  // a screensaver runs already
    } else {
        claim = platform::InstanceChannel::claim(ClientWindowClass);
        if (!claim) {
            QCoreApplication forwarding(argc, argv);
            ForwardCommandLine(ClientWindowClass, arguments);
            return 0;  // whatever the answer: the running instance owns the session
        }
        if (firstSwitch == QLatin1String("/P")) return 0;  // no preview
    }

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);  // only the desktop window ends the program
    claim->listen();
    TDM dm(arguments);
    dm.SetNoticeSink(
        [&dm](const QString& text) { ShowNotice(dm.Identity().applicationTitle, text); });
    InstallHintStyle();
    dm.StartUp();
    dm.SetWizardRunner([&dm] { RunWizard(dm); });

    switch (dm.Mode()) {
        case RunMode::ScreenSaver:
            return runScreenSaver(dm, std::move(claim));
        case RunMode::Configure:
            return runConfigure(dm, std::move(claim));
        case RunMode::Normal:
            break;
    }
    return runNormal(dm, std::move(claim), firstSwitch == QLatin1String("/L"));
}
