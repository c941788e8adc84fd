// The entry point: picks the run mode from the first argument, keeps one tray instance per user
// session (a second start hands its command line over and ends), then starts the data module
// and the windows of the chosen mode.
#include "CommandLineForwarding.h"
#include "ForwardedCommandLine.h"
#include "HintStyle.h"
#include "InputWatch.h"
#include "InstanceChannel.h"
#include "MemoryPolicy.h"
#include "NoticeBox.h"
#include "RefusedScheme.h"
#include "RunMode.h"
#include "SettingsDatabase.h"
#include "SignInPages.h"
#include "SignInProcesses.h"
#include "SignInWindowProcess.h"
#include "TDM.h"
#include "TFormDesktop.h"
#include "TrayIcon.h"
#include "WindowRoutes.h"
#include "session/ScreenSaverInhibitor.h"
#include "session/SessionPlatform.h"
#include "wallpaper/WallpaperSetterChoice.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

QStringList ArgumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Wires the desktop window to the data module: Exit closes it, closing it ends the loop.
void WireDesktop(TDM& dm, TFormDesktop& desktop) {
    QObject::connect(&dm, &TDM::exitRequested, &desktop, &TFormDesktop::Close);
    QObject::connect(&desktop, &TFormDesktop::closed, qApp, &QCoreApplication::quit);
}

// Opens the sign-in window of a service, a process of its own; an account added there is read
// in at once.
void OpenSignInWindows(TDM& dm) {
    auto* windows = new SignInProcesses(&dm);
    QObject::connect(&dm, &TDM::accountSignInRequested, windows, &SignInProcesses::Open,
                     Qt::QueuedConnection);  // after the answer to the start that asked for it
    QObject::connect(windows, &SignInProcesses::accountAdded, &dm, &TDM::AccountAdded);
}

int RunScreenSaver(TDM& dm, std::unique_ptr<platform::InstanceChannel> claim) {
    TFormDesktop desktop(dm, OutputMode::ScreenSaver);
    desktop.AttachChannel(std::move(claim));
    WireDesktop(dm, desktop);
    desktop.LoadSettings();
    // A key or a real mouse move ends it; a click alone does not.
    InputWatch watch(RunMode::ScreenSaver, {[&desktop] { return desktop.OnScreen(); }, {}});
    QObject::connect(&watch, &InputWatch::endScreenSaver, &desktop, &TFormDesktop::Close);
    qApp->installEventFilter(&watch);
    // The desktop's own screensaver waits while this one runs on its own. Run by xscreensaver
    // (which names its window in XSCREENSAVER_WINDOW) nothing is inhibited: xscreensaver answers
    // an inhibition by ending its screensaver, and this one with it.
    std::optional<platform::ScreenSaverInhibitor> inhibitor;
    if (qEnvironmentVariableIsEmpty("XSCREENSAVER_WINDOW"))
        inhibitor.emplace(dm.Identity().applicationTitle,
                          QStringLiteral("Showing the screensaver"));
    desktop.ShowOnDesktop();
    return QApplication::exec();
}

int RunConfigure(TDM& dm, std::unique_ptr<platform::InstanceChannel> claim) {
    if (dm.IsWizardNeeded()) {
        TFormDesktop desktop(dm, OutputMode::DesktopBackground);
        desktop.AttachChannel(std::move(claim));
        WireDesktop(dm, desktop);
        desktop.LoadSettings();
        dm.ShowWizard();
        desktop.Close();
        return 0;
    }
    QPointer<QWidget> settings = CreateSettingsWindow(dm);
    if (!settings) return 0;
    // The settings window is the application's window: a second start brings it to the front.
    const auto toFront = [settings] {
        if (!settings) return;
        settings->showNormal();
        settings->raise();
        settings->activateWindow();
    };
    ForwardedCommandLineActions actions;
    actions.showLiveDesktop = toFront;
    actions.settingsRoundTrip = toFront;
    actions.quit = [&dm] { QMetaObject::invokeMethod(&dm, &TDM::Exit, Qt::QueuedConnection); };
    actions.addAccount = [&dm](const QString& name) {
        if (const auto service = SignInServiceOf(name)) dm.RequestAccountSignIn(*service);
    };
    AnswerForwardedCommandLines(*claim, std::move(actions));
    QObject::connect(&dm, &TDM::exitRequested, settings, &QWidget::close);
    // Closing it ends the program (the rule that the last window closed quits is off).
    settings->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(settings, &QObject::destroyed, qApp, &QCoreApplication::quit);
    settings->show();
    const int result = QApplication::exec();
    delete settings;  // still there when the loop ended another way
    return result;
}

int RunNormal(TDM& dm, std::unique_ptr<platform::InstanceChannel> claim, bool hidden,
              std::optional<SignInService> addAccount) {
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.AttachChannel(std::move(claim));
    WireDesktop(dm, desktop);
    desktop.LoadSettings();
    TrayActions actions;
    actions.nextBackground = [&desktop] { desktop.Composer()->RefreshNow(); };
    actions.clearWallpaper = [&desktop] { desktop.Composer()->ClearWallpaper(); };
    actions.liveDesktop = [&desktop] { desktop.ShowOnDesktop(); };
    actions.settings = [&desktop](int page) { desktop.ShowSettings(page); };
    QObject::connect(&dm, &TDM::desktopRefreshRequested, &desktop,
                     [&desktop] { desktop.Composer()->RefreshNow(); });
    QObject::connect(&dm, &TDM::desktopBackgroundEnabledChanged, &desktop,
                     [&desktop] { desktop.Composer()->FollowEnabled(); });
    actions.wizard = [&dm] { dm.ShowWizard(); };
    actions.checkForUpdates = [&dm] { dm.CheckForUpdates(true); };
    actions.exit = [&dm] { dm.Exit(); };
    TrayIcon tray(dm, std::move(actions));
    // The mouse over the desktop in view shows its buttons, which hide when it rests.
    InputWatch watch(RunMode::Normal, {[&desktop] { return desktop.OnScreen(); },
                                       [&desktop] { return desktop.ControlsShown(); }});
    QObject::connect(&watch, &InputWatch::showControls, &desktop,
                     [&desktop] { desktop.SetControlsShown(true); });
    QObject::connect(&watch, &InputWatch::hideControls, &desktop,
                     [&desktop] { desktop.SetControlsShown(false); });
    qApp->installEventFilter(&watch);
    QObject::connect(&desktop, &TFormDesktop::minimizedToTray, &tray, &TrayIcon::ShowTrayBalloon);
    // Asked to leave while the wizard was open (a signal, the end of the session): the desktop
    // closed meanwhile and must not come back.
    bool leaving = false;
    QObject::connect(&dm, &TDM::exitRequested, &desktop, [&leaving] { leaving = true; });
    // What the wizard made shows at once, not at the next interval. The balloon waits for the
    // event loop, so that the live desktop a first start shows next does not cover it.
    QObject::connect(&dm, &TDM::wizardClosed, &desktop, [&desktop, &tray, &leaving] {
        if (leaving) return;
        desktop.Composer()->RefreshNow();
        QMetaObject::invokeMethod(&tray, &TrayIcon::ShowWizardDoneBalloon, Qt::QueuedConnection);
    });
    QObject::connect(
        &dm, &TDM::accountProblem, &tray, [&](const QStringList& placeholders, bool warnOnDesktop) {
            if (!desktop.OnScreen()) tray.ShowAccountBalloon(placeholders);
            if (warnOnDesktop)
                desktop.ShowError(
                    dm.Translate(QStringLiteral("TDM.error.InvalidAccount.Title"), placeholders));
        });
    tray.Show();
    if (dm.IsWizardNeeded()) {
        if (addAccount) dm.RequestAccountSignIn(*std::exchange(addAccount, std::nullopt));
        dm.ShowWizard();
        if (leaving) return 0;
        desktop.ShowOnDesktop();
    } else if (!hidden) {
        desktop.ShowOnDesktop();
    }  // hidden: only the tray icon shows
    if (addAccount) dm.RequestAccountSignIn(*addAccount);
    return QApplication::exec();
}

// The class cannot be held: say so, since a start that ended quietly would look like a second
// start that handed its command line over.
int ReportChannelFailure(const platform::ChannelFailure& failure) {
    std::fprintf(stderr, "tilevista: cannot use the runtime folder %s: %s\n",
                 qUtf8Printable(failure.folder), qUtf8Printable(failure.reason));
    return 1;
}

// "--add-account" (and "--sign-in-window") must name a service, also when the running instance
// would get it.
std::optional<SignInService> AddAccountService(const QStringList& arguments) {
    return arguments.size() >= 2 ? SignInServiceOf(arguments.at(1)) : std::nullopt;
}

int ReportAddAccountUsage(const char* option) {
    std::fprintf(stderr, "usage: tilevista %s facebook|instagram|twitter\n", option);
    return 2;
}

// Qt's platform for the session's display server, whatever Qt would pick by itself; set while the
// application object is made (the programs opened later make their own choice).
QByteArray SessionPlatform() {
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
               ? platform::QtPlatformFor(platform::CurrentSessionEnvironment())
               : QByteArray();
}

// "--sign-in-window SERVICE": the sign-in window alone, started by the running instance.
int RunSignInWindowProcess(int argc, char** argv, SignInService service) {
    const QByteArray sessionPlatform = SessionPlatform();
    if (!sessionPlatform.isEmpty()) qputenv("QT_QPA_PLATFORM", sessionPlatform);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    RegisterCloseScheme();
    QApplication app(argc, argv);
    if (!sessionPlatform.isEmpty()) qunsetenv("QT_QPA_PLATFORM");
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tilevista.Tilevista"));
    return RunSignInWindow(service);
}

// "--clear" without a running instance: the wallpaper goes all the same.
int ClearWallpaperNow() {
    const auto setter = platform::CreateWallpaperSetter();
    const platform::WallpaperResult result = setter->Clear();
    if (result.Succeeded()) return 0;
    std::fprintf(stderr, "tilevista: the wallpaper was not cleared (%s): %s\n",
                 qUtf8Printable(setter->Name()), qUtf8Printable(result.error));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    platform::ReturnLargeBlocksToSystem();
    const QStringList arguments = ArgumentsOf(argc, argv);
    const QString firstSwitch = FirstSwitch(arguments);
    const bool screenSaver = firstSwitch == QLatin1String("/S");
    const TrayCommand command =
        arguments.isEmpty() ? TrayCommand::None : TrayCommandOf(arguments.first());
    const std::optional<SignInService> addAccount =
        command == TrayCommand::AddAccount ? AddAccountService(arguments) : std::nullopt;
    if (command == TrayCommand::AddAccount && !addAccount)
        return ReportAddAccountUsage("--add-account");
    if (!arguments.isEmpty() && arguments.first().toLower() == QLatin1String("--sign-in-window")) {
        const auto service = AddAccountService(arguments);
        return service ? RunSignInWindowProcess(argc, argv, *service)
                       : ReportAddAccountUsage("--sign-in-window");
    }

    auto claimed =
        platform::InstanceChannel::Claim(screenSaver ? ScreenSaverWindowClass : ClientWindowClass);
    if (const auto* failure = std::get_if<platform::ChannelFailure>(&claimed))
        return ReportChannelFailure(*failure);
    if (std::holds_alternative<platform::HeldElsewhere>(claimed)) {
        if (screenSaver) return 0;  // a screensaver runs already
        QCoreApplication forwarding(argc, argv);
        ForwardCommandLine(ClientWindowClass, arguments);
        return 0;  // whatever the answer: the running instance owns the session
    }
    if (firstSwitch == QLatin1String("/P")) return 0;  // no preview
    if (command == TrayCommand::Quit) return 0;        // nothing runs that could end
    if (command == TrayCommand::Clear) return ClearWallpaperNow();
    auto claim = std::get<std::unique_ptr<platform::InstanceChannel>>(std::move(claimed));

    // The program goes on when its settings file cannot be written, and tells the user.
    platform::SettingsDatabase::SetOnWriteFailure(
        platform::SettingsDatabase::OnWriteFailure::ContinueInMemory);
    // The session's display server, whatever Qt would pick by itself; the programs opened later
    // (a browser, a file manager) make their own choice.
    const QByteArray sessionPlatform = SessionPlatform();
    if (!sessionPlatform.isEmpty()) qputenv("QT_QPA_PLATFORM", sessionPlatform);
    QApplication app(argc, argv);
    if (!sessionPlatform.isEmpty()) qunsetenv("QT_QPA_PLATFORM");
    QApplication::setQuitOnLastWindowClosed(false);  // only the desktop window ends the program
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tilevista.Tilevista"));
    if (const auto failure = claim->Listen()) return ReportChannelFailure(*failure);
    TDM dm(arguments);
    dm.SetNoticeSink(
        [&dm](const UserNotice& notice) { ShowNotice(dm.Identity().applicationTitle, notice); });
    InstallHintStyle();
    dm.StartUp();
    dm.SetWizardRunner([&dm] {
        RunWizard(dm);
        CloseSettingsWindow();
    });
    if (dm.Mode() != RunMode::ScreenSaver) OpenSignInWindows(dm);

    switch (dm.Mode()) {
        case RunMode::ScreenSaver:
            return RunScreenSaver(dm, std::move(claim));
        case RunMode::Configure:
            return RunConfigure(dm, std::move(claim));
        case RunMode::Normal:
            break;
    }
    // "--next" starts the tray instance, whose first cycle comes a second later; "--add-account"
    // starts it with the sign-in window.
    const bool hidden = firstSwitch == QLatin1String("/L") || command == TrayCommand::Next ||
                        command == TrayCommand::AddAccount;
    return RunNormal(dm, std::move(claim), hidden, addAccount);
}
