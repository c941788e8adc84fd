#include "TFormDesktop.h"

#include "ForeignWindowGeometry.h"
#include "ForwardedCommandLine.h"
#include "NoticeBox.h"
#include "OpenableLink.h"
#include "RunMode.h"
#include "ScreenMonitors.h"
#include "TDM.h"
#include "WindowRoutes.h"
#include "wallpaper/NoWallpaperSetter.h"
#include "wallpaper/WallpaperSetterChoice.h"

#include <QCursor>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <utility>

TFormDesktop::TFormDesktop(TDM& dm, OutputMode mode, QObject* parent)
    : QObject(parent), m_dm(dm), m_mode(mode) {
    if (m_dm.TakeWindowClassFlag())
        m_windowClass =
            m_mode == OutputMode::ScreenSaver ? ScreenSaverWindowClass : ClientWindowClass;
}

TFormDesktop::~TFormDesktop() {
    // The details windows opened from this desktop go with it.
    for (const QPointer<QWidget>& window : std::as_const(m_instagramDetails.windows)) delete window;
}

namespace {

constexpr int ScreenChangeSettleMs = 300;

// In device pixels, as the frames are stored and the scene is composed.
QList<QRect> Monitors() {
    QList<QRect> monitors;
    for (const platform::WallpaperMonitor& monitor : ScreenMonitors()) monitors << monitor.rect;
    return monitors;
}

QRect VirtualScreen() {
    return VirtualScreenOf(ScreenMonitors());
}

}  // namespace

void TFormDesktop::LoadSettings() {
    if (m_mode == OutputMode::DesktopBackground) {
        SetUpControls();
        SetUpMenu();
    } else {
        FindScreenSaverHost();
    }
    WatchScreens();
    StartComposing(true);
}

void TFormDesktop::SetUpControls() {
    m_controls = std::make_unique<MonitorControls>(m_dm.Folders().programImages);
    const auto text = [this](const char* key) {
        return m_dm.Translate(QStringLiteral("TFormDesktop.") + QLatin1String(key));
    };
    m_controls->SetButtonHints({text("imagePlusExit.Hint"), text("imagePlusMinimize.Hint"),
                                text("imagePlusSettings.Hint"),
                                text("imagePlusNextDesktopBackground.Hint")});
    connect(m_controls.get(), &MonitorControls::closeClicked, this, &TFormDesktop::MinimizeToTray);
    connect(m_controls.get(), &MonitorControls::minimizeClicked, this, &TFormDesktop::HideFromView);
    connect(m_controls.get(), &MonitorControls::settingsClicked, this,
            &TFormDesktop::SettingsRoundTrip);
    connect(m_controls.get(), &MonitorControls::playClicked, this, [this] {
        if (m_composer) m_composer->RefreshNow();
    });
}

void TFormDesktop::SetUpMenu() {
    DesktopMenuActions actions;
    actions.settings = [this] { SettingsRoundTrip(); };
    actions.minimize = [this] { HideFromView(); };
    actions.exit = [this] { Close(); };
    actions.owner = [this] { return MenuOwner(); };
    actions.frameEdited = [this](const QString& frameKey) {
        if (m_composer) m_composer->PrepareFrameAgain(frameKey);
    };
    actions.instagramDetails = [this](InstagramDetailsPage page) {
        OpenSelectedInstagramDetails(page);
    };
    m_menu = std::make_unique<DesktopMenu>(m_dm, std::move(actions));
}

QWidget* TFormDesktop::MenuOwner() const {
    if (m_menuWindow) return m_menuWindow;
    return m_windows.empty() ? nullptr : m_windows.front().get();
}

void TFormDesktop::FindScreenSaverHost() {
    // xscreensaver names the window a screensaver draws into; without it the windows cover the
    // monitors themselves.
    bool parsed = false;
    const WId given = qEnvironmentVariable("XSCREENSAVER_WINDOW").toULongLong(&parsed, 0);
    if (!parsed || given == 0) return;
    m_screenSaverHost.reset(QWindow::fromWinId(given));
}

QRect TFormDesktop::ScreenSaverHostPlace() const {
    const std::optional<QRect> pixels = platform::ForeignWindowGeometry(m_screenSaverHost->winId());
    if (pixels) return *pixels;
    // Not known (the host went, or the X display is gone): the scene from the host's corner on,
    // clipped by the host. Qt keeps the host's screen's corner in device pixels and scales what
    // lies beyond it.
    const QScreen* screen = m_screenSaverHost->screen();
    const QPoint corner = screen ? screen->geometry().topLeft() : QPoint();
    const QPoint logical = m_screenSaverHost->mapToGlobal(QPoint(0, 0));
    const QPoint device = corner + ((logical - corner) * m_screenSaverHost->devicePixelRatio());
    return {device, m_virtualScreen.size()};
}

void TFormDesktop::WatchScreens() {
    // Monitors come, go and change: one new layout once the signals have settled.
    m_screensSettled.setSingleShot(true);
    m_screensSettled.setInterval(ScreenChangeSettleMs);
    connect(&m_screensSettled, &QTimer::timeout, this, &TFormDesktop::TakeVirtualScreen);
    const auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, &m_screensSettled, qOverload<>(&QTimer::start));
        connect(screen, &QScreen::logicalDotsPerInchChanged, &m_screensSettled,
                qOverload<>(&QTimer::start));
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
        watch(screen);
        m_screensSettled.start();
    });
    connect(qApp, &QGuiApplication::screenRemoved, &m_screensSettled, qOverload<>(&QTimer::start));
}

void TFormDesktop::StartComposing(bool applyLastWallpaper) {
    for (auto& [key, button] : m_nextButtons) delete button;
    m_nextButtons.clear();
    for (const auto& window : m_windows) window->SetScene(nullptr);
    m_composer.reset();
    m_virtualScreen = VirtualScreen();
    m_monitors = Monitors();
    SyncWindows();
    auto setter = m_mode == OutputMode::DesktopBackground
                      ? platform::CreateWallpaperSetter()
                      : std::make_unique<platform::NoWallpaperSetter>(
                            QStringLiteral("the screensaver writes no wallpaper"));
    m_composer =
        std::make_unique<DesktopComposer>(m_dm, m_mode, m_virtualScreen, std::move(setter));
    connect(m_composer.get(), &DesktopComposer::sceneChanged, this, &TFormDesktop::SceneChanged);
    if (m_controls) {
        connect(m_composer.get(), &DesktopComposer::hint, this,
                [this](const QString& text, bool keep) { m_controls->ShowHint(text, keep); });
        connect(m_composer.get(), &DesktopComposer::elaboratingChanged, this,
                [this](bool elaborating) { m_controls->SetPlayVisible(!elaborating); });
        connect(m_composer.get(), &DesktopComposer::frameCompleted, this,
                &TFormDesktop::AddNextSubFrameButton);
        connect(m_composer.get(), &DesktopComposer::frameMovingOn, this,
                &TFormDesktop::RemoveNextSubFrameButton);
    }
    for (const auto& window : m_windows) window->SetScene(&m_composer->GetScene());
    m_composer->SetInView(m_inView);
    m_composer->SetUp(applyLastWallpaper);
}

void TFormDesktop::TakeVirtualScreen() {
    if (VirtualScreen() == m_virtualScreen && Monitors() == m_monitors) {
        // The same layout on other screens (one went and came back): the same scene.
        SyncWindows();
        return;
    }
    // The last wallpaper was made for the old layout; the first cycle makes one for this one.
    StartComposing(false);
}

void TFormDesktop::SyncWindows() {
    const Scene* scene = m_composer ? &m_composer->GetScene() : nullptr;
    if (m_screenSaverHost) {
        if (m_windows.empty()) m_windows.push_back(CreateWindow());
        // The host covers one monitor or all of them: the part of the scene under it shows.
        const QRect place = ScreenSaverHostPlace();
        m_windows.front()->EmbedIn(*m_screenSaverHost,
                                   place.translated(-m_virtualScreen.topLeft()));
        m_windows.front()->SetScene(scene);
        return;
    }
    std::vector<std::unique_ptr<DesktopMonitorWindow>> windows;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const QList<QRect> monitors = Monitors();
    for (qsizetype i = 0; i < screens.size() && i < monitors.size(); ++i) {
        QScreen* screen = screens[i];
        const auto kept = std::find_if(m_windows.begin(), m_windows.end(), [screen](const auto& w) {
            return w && w->MonitorScreen() == screen;
        });
        const bool added = kept == m_windows.end();
        auto window = added ? CreateWindow() : std::move(*kept);
        window->SetMonitor(screen, monitors[i].translated(-m_virtualScreen.topLeft()));
        if (added) {
            window->SetScene(scene);
            if (m_inView) window->ShowOnMonitor();
        }
        windows.push_back(std::move(window));
    }
    // What is left had its screen go: the window goes too, with the buttons in it.
    m_windows = std::move(windows);
}

std::unique_ptr<DesktopMonitorWindow> TFormDesktop::CreateWindow() {
    auto window = std::make_unique<DesktopMonitorWindow>(m_dm.Identity().applicationTitle,
                                                         m_mode == OutputMode::ScreenSaver);
    DesktopMonitorWindow* w = window.get();
    connect(w, &DesktopMonitorWindow::mouseMoved, this,
            [this, w](QPoint point) { MouseMoved(*w, point); });
    connect(w, &DesktopMonitorWindow::mouseReleased, this,
            [this, w](QPoint point, Qt::MouseButton button, QPoint global) {
                MouseReleased(*w, point, button, global);
            });
    connect(w, &DesktopMonitorWindow::escapePressed, this, [this] { m_escapeDown = true; });
    connect(w, &DesktopMonitorWindow::escapeReleased, this, &TFormDesktop::EscapeReleased);
    // A key that went down here and comes up elsewhere is forgotten.
    connect(w, &DesktopMonitorWindow::deactivated, this, [this] { m_escapeDown = false; });
    connect(w, &DesktopMonitorWindow::closed, this, &TFormDesktop::Close);
    if (m_controls) w->Host(m_controls->CreateSet(*w));
    return window;
}

QList<DesktopMonitorWindow*> TFormDesktop::Windows() const {
    QList<DesktopMonitorWindow*> windows;
    for (const auto& window : m_windows) windows << window.get();
    return windows;
}

void TFormDesktop::SceneChanged(const QRect& area) {
    for (const auto& window : m_windows) window->SceneChanged(area);
}

void TFormDesktop::AddNextSubFrameButton(const QString& frameKey, const QRect& frame) {
    RemoveNextSubFrameButton(frameKey);
    // At the frame's bottom-right corner, in the window of the monitor that shows that corner.
    const QPoint corner = frame.bottomRight();
    const auto on = std::find_if(m_windows.begin(), m_windows.end(),
                                 [corner](const auto& w) { return w->Area().contains(corner); });
    if (on == m_windows.end()) return;  // a corner on no monitor has no button to show
    DesktopMonitorWindow& window = **on;
    auto* button =
        new ImageButton(m_dm.Folders().programImages, QStringLiteral("Player Play.png"), &window);
    button->SetHint(m_dm.Translate(QStringLiteral("TFormDesktop.nextSubFrameButton.Hint")));
    const QPoint place = window.ToWindow(corner + QPoint(1, 1));
    button->move(place.x() - button->width(), place.y() - button->height());
    button->setVisible(m_controls && m_controls->ButtonsVisible());
    connect(button, &QAbstractButton::clicked, this, [this, frameKey] {
        if (m_composer) m_composer->PostNextSubFrameOf(frameKey);
    });
    m_nextButtons[frameKey] = button;
    if (m_controls) m_controls->Raise();
}

void TFormDesktop::RemoveNextSubFrameButton(const QString& frameKey) {
    const auto found = m_nextButtons.find(frameKey);
    if (found == m_nextButtons.end()) return;
    delete found->second;  // null when its window went
    m_nextButtons.erase(found);
}

bool TFormDesktop::ControlsShown() const {
    return m_controls && m_controls->ButtonsVisible();
}

void TFormDesktop::SetControlsShown(bool shown) {
    if (!m_controls) return;
    m_controls->SetButtonsVisible(shown);
    for (auto& [key, button] : m_nextButtons) {
        if (!button) continue;
        button->setVisible(shown);
        if (shown) button->raise();
    }
}

bool TFormDesktop::OnScreen() const {
    return m_inView;
}

void TFormDesktop::ShowOnDesktop() {
    m_inView = true;
    if (m_composer) m_composer->SetInView(true);
    for (const auto& window : m_windows) window->ShowOnMonitor();
    // The keys go to the monitor under the mouse, where it can be told.
    const QScreen* pointed = QGuiApplication::screenAt(QCursor::pos());
    const auto active = std::find_if(m_windows.begin(), m_windows.end(), [pointed](const auto& w) {
        return w->MonitorScreen() == pointed;
    });
    if (active != m_windows.end())
        (*active)->activateWindow();
    else if (!m_windows.empty())
        m_windows.front()->activateWindow();
}

void TFormDesktop::HideFromView() {
    m_inView = false;
    for (const auto& window : m_windows) window->hide();
    if (m_composer) m_composer->SetInView(false);
}

void TFormDesktop::Close() {
    HideFromView();
    emit closed();
}

void TFormDesktop::ShowSettings(int page) {
    HideFromView();
    QPointer<QWidget> settings = CreateSettingsWindow(m_dm, page);
    settings->setAttribute(Qt::WA_DeleteOnClose);
    settings->setWindowModality(Qt::ApplicationModal);
    QEventLoop untilClosed;
    connect(settings, &QObject::destroyed, &untilClosed, &QEventLoop::quit);
    settings->show();
    untilClosed.exec();
}

void TFormDesktop::SettingsRoundTrip() {
    ShowSettings(0);
    ShowOnDesktop();
    if (m_composer) m_composer->StartPlaying();
}

void TFormDesktop::MinimizeToTray() {
    HideFromView();
    emit minimizedToTray();
}

void TFormDesktop::ShowError(const QString& text) {
    if (m_controls) m_controls->ShowError(text, false);
}

void TFormDesktop::EscapeReleased(bool autoRepeat) {
    // An Esc that went down on a menu or a box in front closed that; its release, which comes
    // to a desktop window once that has gone, does not send the desktop away too.
    if (autoRepeat || !std::exchange(m_escapeDown, false)) return;
    MinimizeToTray();
}

void TFormDesktop::AttachChannel(std::unique_ptr<platform::InstanceChannel> channel) {
    m_channel = std::move(channel);
    if (m_windowClass != ClientWindowClass) return;  // only the client class takes messages
    ForwardedCommandLineActions actions;
    actions.showLiveDesktop = [this] { ShowOnDesktop(); };
    actions.settingsRoundTrip = [this] { SettingsRoundTrip(); };
    actions.backToTray = [this] { HideFromView(); };
    actions.nextBackground = [this] {
        if (m_composer) m_composer->RefreshNow();
    };
    actions.clearWallpaper = [this] {
        if (m_composer) m_composer->ClearWallpaper();
    };
    // Queued, so the sender has its answer before the program ends.
    actions.quit = [this] { QMetaObject::invokeMethod(&m_dm, &TDM::Exit, Qt::QueuedConnection); };
    actions.addAccount = [this](const QString& name) {
        if (const auto service = SignInServiceOf(name)) m_dm.RequestAccountSignIn(*service);
    };
    AnswerForwardedCommandLines(*m_channel, std::move(actions));
}

void TFormDesktop::MouseMoved(DesktopMonitorWindow& window, QPoint point) {
    if (!m_composer) return;
    // A trend or RSS label under the mouse is underlined and shows the hand.
    Scene& scene = m_composer->GetScene();
    const int label = scene.LabelAt(point);
    if (scene.SetHoveredLabel(label)) SceneChanged({});
    if (m_mode == OutputMode::DesktopBackground) {
        if (label >= 0)
            window.setCursor(Qt::PointingHandCursor);
        else
            window.unsetCursor();
    }
    const QRect raised = m_composer->RaisePictureAt(point);
    if (!raised.isEmpty()) SceneChanged(raised);
}

void TFormDesktop::MouseReleased(DesktopMonitorWindow& window, QPoint point, Qt::MouseButton button,
                                 QPoint globalPosition) {
    if (!m_composer) return;
    if (button == Qt::LeftButton && OpenLabelLinkAt(point)) return;
    m_selection = m_composer->SelectAt(point);
    if (button == Qt::RightButton) {
        // Away from a photo too: the general section (settings, exit) shows wherever it lands.
        if (!m_menu) return;  // the screensaver has none
        m_menuWindow = &window;
        m_menu->Prepare(m_selection);
        m_menu->Popup(globalPosition, window);
        return;
    }
    if (button != Qt::LeftButton || !m_selection.valid) return;
    if (const TFacebookPhoto* photo = m_selection.FacebookPhoto()) {
        if (const QUrl url = OpenableLink(photo->link); !url.isEmpty())
            QDesktopServices::openUrl(url);
    } else if (m_selection.InstagramPhoto())
        OpenSelectedInstagramDetails(InstagramDetailsPage::PhotoInfo);
}

void TFormDesktop::OpenSelectedInstagramDetails(InstagramDetailsPage page) {
    const TInstagramPhoto* photo = m_selection.InstagramPhoto();
    if (!photo || !m_selection.accountKnown) return;
    if (!m_instagramDetails.hint)
        m_instagramDetails.hint = [this](const QString& text) {
            // The hint line shows only on the live desktop; out of view a box says it.
            if (m_controls && m_inView)
                m_controls->ShowHint(text, false);
            else
                ShowNotice(m_dm.Identity().applicationTitle,
                           {.kind = UserNotice::Kind::Warning, .text = text});
        };
    InstagramDetailsRequest request;
    request.account = m_selection.instagramAccount;
    request.dataSourceGuid = m_selection.dataSourceGuid;
    request.hasPhoto = true;
    request.photo = *photo;
    request.page = page;
    OpenInstagramDetails(m_dm, m_instagramDetails, request);
}

bool TFormDesktop::OpenLabelLinkAt(QPoint point) {
    // The screensaver ends on input instead: nothing opens from it.
    if (m_mode != OutputMode::DesktopBackground) return false;
    const Scene& scene = m_composer->GetScene();
    const SceneLabel* label = scene.Label(scene.LabelAt(point));
    if (!label) return false;
    const QUrl url = OpenableLink(label->link);
    if (url.isEmpty()) return true;  // a label without a usable link does nothing
    // Out of the browser's way, as the hide button does: the user went to the link, so no balloon
    // says where the desktop went.
    HideFromView();
    QDesktopServices::openUrl(url);
    return true;
}
