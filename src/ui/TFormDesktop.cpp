/*
 * The desktop window covers the whole virtual screen, paints the composer's scene and routes
 * mouse, key and tooltip events into it. LoadSettings has to run first: in the desktop-background
 * mode it builds the monitor controls and the menu, then it watches the screens and calls
 * StartComposing. StartComposing throws away the composer and the frame buttons, builds a new
 * composer for the current layout and reconnects its signals, and a settled screen change runs it
 * again. m_inView chooses between the virtual screen's origin and the off-screen point and is
 * passed to the composer on every move. The control buttons, the menu and the forwarded command
 * lines all lead into ShowOnDesktop, HideOffScreen, SettingsRoundTrip or the composer's own calls.
 */
#include "TFormDesktop.h"

#include "ForwardedCommandLine.h"
#include "OpenableLink.h"
#include "RunMode.h"
#include "TDM.h"
#include "WindowRoutes.h"
#include "wallpaper/NoWallpaperSetter.h"
#include "wallpaper/WallpaperSetterChoice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QToolTip>
#include <QUrl>
#include <QWindow>

#include <utility>

TFormDesktop::TFormDesktop(TDM& dm, OutputMode mode, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_dm(dm), m_mode(mode) {
    // A class name is set only when the data module hands over its flag; otherwise m_windowClass
    // stays empty.
    if (m_dm.TakeWindowClassFlag())
        m_windowClass =
            m_mode == OutputMode::ScreenSaver ? ScreenSaverWindowClass : ClientWindowClass;
    setWindowTitle(m_dm.Identity().applicationTitle);
    // The screensaver stays above other windows and shows no pointer.
    if (m_mode == OutputMode::ScreenSaver) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
        setCursor(Qt::BlankCursor);
    }
    // The white Window colour fills whatever the scene leaves unpainted, and the whole window
    // while no composer exists, since paintEvent then draws nothing.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

TFormDesktop::~TFormDesktop() = default;

namespace {

// Every screen signal restarts the single-shot timer, so changes arriving 100 ms apart give one
// relayout 300 ms after the last of them.
constexpr int ScreenChangeSettleMs = 300;

QRect VirtualScreen() {
    // This is the bounding rectangle of all screens: a 1920x1080 screen at (0,0) with a 1280x1024
    // one at (-1280,0) gives (-1280,0) and 3200x1080.
    return QGuiApplication::primaryScreen()->virtualGeometry();
}

QList<QRect> Monitors() {
    QList<QRect> monitors;
    // These are global geometries in Qt's screen order; TakeVirtualScreen compares this list with
    // m_monitors to see whether anything changed.
    for (const QScreen* screen : QGuiApplication::screens()) monitors << screen->geometry();
    return monitors;
}

}  // namespace

void TFormDesktop::LoadSettings() {
    // Mouse tracking delivers moves with no button down, which label hovering and picture raising
    // need.
    setMouseTracking(true);
    // The screensaver gets no controls and no menu, so m_controls and m_menu stay null there and
    // every user checks them.
    if (m_mode == OutputMode::DesktopBackground) {
        SetUpControls();
        SetUpMenu();
    }
    WatchScreens();
    StartComposing(true);
}

void TFormDesktop::SetUpControls() {
    m_controls = std::make_unique<MonitorControls>(*this, m_dm.Folders().programImages);
    // The keys take the form "TFormDesktop.<name>", in the order MonitorControls expects: close,
    // minimise, settings, play.
    const auto text = [this](const char* key) {
        return m_dm.Translate(QStringLiteral("TFormDesktop.") + QLatin1String(key));
    };
    m_controls->SetButtonHints({text("imagePlusExit.Hint"), text("imagePlusMinimize.Hint"),
                                text("imagePlusSettings.Hint"),
                                text("imagePlusNextDesktopBackground.Hint")});
    // Close goes to the tray with the minimizedToTray signal; minimise only moves the window
    // off-screen.
    connect(m_controls.get(), &MonitorControls::closeClicked, this, &TFormDesktop::MinimizeToTray);
    connect(m_controls.get(), &MonitorControls::minimizeClicked, this,
            &TFormDesktop::HideOffScreen);
    connect(m_controls.get(), &MonitorControls::settingsClicked, this,
            &TFormDesktop::SettingsRoundTrip);
    connect(m_controls.get(), &MonitorControls::playClicked, this, [this] {
        // This is guarded because StartComposing resets the composer before building the next one.
        if (m_composer) m_composer->RefreshNow();
    });
}

void TFormDesktop::SetUpMenu() {
    DesktopMenuActions actions;
    actions.settings = [this] { SettingsRoundTrip(); };
    actions.minimize = [this] { HideOffScreen(); };
    actions.exit = [this] { close(); };
    actions.owner = [this] { return this; };
    m_menu = std::make_unique<DesktopMenu>(m_dm, std::move(actions));
}

void TFormDesktop::WatchScreens() {
    // Monitors come, go and change: one new layout once the signals have settled.
    m_screensSettled.setSingleShot(true);
    m_screensSettled.setInterval(ScreenChangeSettleMs);
    connect(&m_screensSettled, &QTimer::timeout, this, &TFormDesktop::TakeVirtualScreen);
    const auto watch = [this](QScreen* screen) {
        // Starting a running timer restarts it, so each geometry or DPI change pushes the relayout
        // back.
        connect(screen, &QScreen::geometryChanged, &m_screensSettled, qOverload<>(&QTimer::start));
        connect(screen, &QScreen::logicalDotsPerInchChanged, &m_screensSettled,
                qOverload<>(&QTimer::start));
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    // A new screen is watched like the others and also triggers a relayout; a removed one only
    // triggers the relayout.
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watch](QScreen* screen) {
        watch(screen);
        m_screensSettled.start();
    });
    connect(qApp, &QGuiApplication::screenRemoved, &m_screensSettled, qOverload<>(&QTimer::start));
}

void TFormDesktop::StartComposing(bool applyLastWallpaper) {
    // The frame buttons belong to frames of the composer being replaced.
    m_nextButtons.clear();
    m_composer.reset();
    m_virtualScreen = VirtualScreen();
    m_monitors = Monitors();
    // While hidden, the window keeps the full size off-screen: with a 3200x1080 virtual screen it
    // becomes (-20000,-20000) and 3200x1080.
    const QPoint place = m_inView ? m_virtualScreen.topLeft() : QPoint(OffScreen, OffScreen);
    setGeometry(QRect(place, m_virtualScreen.size()));
    // Only the desktop background writes wallpaper; the screensaver's setter writes none and
    // carries its reason as text.
    auto setter = m_mode == OutputMode::DesktopBackground
                      ? platform::CreateWallpaperSetter()
                      : std::make_unique<platform::NoWallpaperSetter>(
                            QStringLiteral("the screensaver writes no wallpaper"));
    m_composer =
        std::make_unique<DesktopComposer>(m_dm, m_mode, m_virtualScreen, std::move(setter));
    connect(m_composer.get(), &DesktopComposer::sceneChanged, this, [this](const QRect& area) {
        // An empty area asks for a repaint of the whole window.
        if (area.isEmpty())
            update();
        else
            update(area);
    });
    if (m_controls) {
        // Monitors move from global into window coordinates: with the virtual screen at (-1280,0),
        // the monitor at (0,0) lands at (1280,0).
        QList<QRect> inWindow;
        for (const QRect& monitor : m_monitors)
            inWindow << monitor.translated(-m_virtualScreen.topLeft());
        m_controls->Place(inWindow);
        connect(m_composer.get(), &DesktopComposer::hint, this,
                [this](const QString& text, bool keep) { m_controls->ShowHint(text, keep); });
        connect(m_composer.get(), &DesktopComposer::elaboratingChanged, this,
                [this](bool elaborating) { m_controls->SetPlayVisible(!elaborating); });
        connect(m_composer.get(), &DesktopComposer::frameCompleted, this,
                &TFormDesktop::AddNextSubFrameButton);
        // Erasing the entry destroys that frame's button.
        connect(m_composer.get(), &DesktopComposer::frameMovingOn, this,
                [this](const QString& frameKey) { m_nextButtons.erase(frameKey); });
    }
    m_composer->SetInView(m_inView);
    m_composer->SetUp(applyLastWallpaper);
    update();
}

void TFormDesktop::TakeVirtualScreen() {
    // An unchanged layout, for example a DPI change that leaves every geometry the same, keeps the
    // current composer.
    if (VirtualScreen() == m_virtualScreen && Monitors() == m_monitors) return;
    // The last wallpaper was made for the old layout; the first cycle makes one for this one.
    StartComposing(false);
}

void TFormDesktop::AddNextSubFrameButton(const QString& frameKey, const QRect& frame) {
    auto button = std::make_unique<ImageButton>(m_dm.Folders().programImages,
                                                QStringLiteral("Player Play.png"), this);
    button->setToolTip(m_dm.Translate(QStringLiteral("TFormDesktop.nextSubFrameButton.Hint")));
    // This puts the button in the frame's bottom-right corner; right() is left + width - 1, so a
    // frame at (100,50) sized 400x300 with a 32x32 button puts the button at (468,318).
    button->move(frame.right() + 1 - button->width(), frame.bottom() + 1 - button->height());
    // A new button follows the current visibility of the monitor buttons.
    button->setVisible(m_controls && m_controls->ButtonsVisible());
    connect(button.get(), &QAbstractButton::clicked, this, [this, frameKey] {
        if (m_composer) m_composer->PostNextSubFrameOf(frameKey);
    });
    // A second button for the same key replaces and destroys the first.
    m_nextButtons[frameKey] = std::move(button);
    // The monitor controls go back in front of the button just added.
    if (m_controls) m_controls->Raise();
}

void TFormDesktop::EmbedInScreenSaverWindow() {
    // xscreensaver names the window a screensaver draws into; without it the window covers the
    // screens itself.
    bool parsed = false;
    // Base 0 reads decimal, 0x-prefixed hex and 0-prefixed octal.
    const WId given = qEnvironmentVariable("XSCREENSAVER_WINDOW").toULongLong(&parsed, 0);
    // If the value is unset, unparsable or zero, the window stays top-level and covers the screens
    // itself.
    if (!parsed || given == 0) return;
    QWindow* host = QWindow::fromWinId(given);
    if (!host) return;
    // winId() forces a native window, so windowHandle() is non-null below.
    winId();  // the native window, so that it can be given a parent
    windowHandle()->setParent(host);
    // The host covers one monitor or all of them: the part of the virtual screen under it shows.
    move(m_virtualScreen.topLeft() - host->mapToGlobal(QPoint(0, 0)));
}

bool TFormDesktop::ControlsShown() const {
    return m_controls && m_controls->ButtonsVisible();
}

void TFormDesktop::SetControlsShown(bool shown) {
    if (!m_controls) return;
    m_controls->SetButtonsVisible(shown);
    // The frame buttons follow too; raising them keeps them above the pictures.
    for (auto& [key, button] : m_nextButtons) {
        button->setVisible(shown);
        if (shown) button->raise();
    }
}

bool TFormDesktop::OnScreen() const {
    return m_inView;
}

void TFormDesktop::ShowOnDesktop() {
    m_inView = true;
    move(m_virtualScreen.topLeft());
    // In the screensaver this runs on every show and replaces the position set just above.
    if (m_mode == OutputMode::ScreenSaver) EmbedInScreenSaverWindow();
    if (m_composer) m_composer->SetInView(true);
    show();
    raise();
    activateWindow();
}

void TFormDesktop::HideOffScreen() {
    m_inView = false;
    // The window stays shown and only leaves the view; the composer is told so.
    move(OffScreen, OffScreen);
    if (m_composer) m_composer->SetInView(false);
}

void TFormDesktop::ShowSettings(int page) {
    HideOffScreen();
    // QPointer turns null once the window is deleted.
    QPointer<QWidget> settings = CreateSettingsWindow(m_dm, page);
    if (!settings) {
        SayPartMissing(m_dm, ProgramPart::Settings);
        return;
    }
    settings->setAttribute(Qt::WA_DeleteOnClose);
    settings->setWindowModality(Qt::ApplicationModal);
    // This nested loop keeps ShowSettings from returning until the window is destroyed:
    // WA_DeleteOnClose deletes it on close, destroyed quits the loop.
    QEventLoop untilClosed;
    connect(settings, &QObject::destroyed, &untilClosed, &QEventLoop::quit);
    settings->show();
    untilClosed.exec();
}

void TFormDesktop::SettingsRoundTrip() {
    ShowSettings(0);
    ShowOnDesktop();
    // This runs only after the settings window has gone, or at once when none could be made.
    if (m_composer) m_composer->StartPlaying();
}

void TFormDesktop::MinimizeToTray() {
    HideOffScreen();
    // Unlike HideOffScreen alone, this signal lets the tray report where the desktop went.
    emit minimizedToTray();
}

void TFormDesktop::ShowError(const QString& text) {
    if (m_controls) m_controls->ShowError(text, false);
}

void TFormDesktop::keyPressEvent(QKeyEvent* event) {
    // A press only records the key; the action waits for the release.
    if (event->key() == Qt::Key_Escape)
        m_escapeDown = true;
    else
        QWidget::keyPressEvent(event);
}

void TFormDesktop::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // An Esc that went down on a menu or a box in front closed that; its release, which comes
    // here once it has gone, does not send the desktop away too.
    if (event->isAutoRepeat() || !std::exchange(m_escapeDown, false)) return;
    MinimizeToTray();
}

void TFormDesktop::AttachChannel(std::unique_ptr<platform::InstanceChannel> channel) {
    m_channel = std::move(channel);
    // The other windows keep the channel, which holds their class, but answer nothing.
    if (m_windowClass != ClientWindowClass) return;  // only the client class takes messages
    ForwardedCommandLineActions actions;
    actions.showLiveDesktop = [this] { ShowOnDesktop(); };
    actions.settingsRoundTrip = [this] { SettingsRoundTrip(); };
    actions.backToTray = [this] { HideOffScreen(); };
    actions.nextBackground = [this] {
        if (m_composer) m_composer->RefreshNow();
    };
    actions.clearWallpaper = [this] {
        if (m_composer) m_composer->ClearWallpaper();
    };
    // Queued, so the sender has its answer before the program ends.
    actions.quit = [this] { QMetaObject::invokeMethod(&m_dm, &TDM::Exit, Qt::QueuedConnection); };
    AnswerForwardedCommandLines(*m_channel, std::move(actions));
}

void TFormDesktop::paintEvent(QPaintEvent* event) {
    if (!m_composer) return;
    QPainter painter(this);
    // Clipping to the event's region limits drawing to what update() marked.
    painter.setClipRegion(event->region());
    m_composer->GetScene().Paint(painter);
}

void TFormDesktop::mouseMoveEvent(QMouseEvent* event) {
    if (m_composer) {
        // A trend or RSS label under the mouse is underlined and shows the hand.
        Scene& scene = m_composer->GetScene();
        // A negative index means no label; SetHoveredLabel returns true when the hovered label
        // changed.
        const int label = scene.LabelAt(event->position().toPoint());
        if (scene.SetHoveredLabel(label)) update();
        if (m_mode == OutputMode::DesktopBackground) {
            // The screensaver keeps the blank cursor set in the constructor.
            if (label >= 0)
                setCursor(Qt::PointingHandCursor);
            else
                unsetCursor();
        }
        // The area returned is what must be repainted, empty when nothing was raised.
        const QRect raised = m_composer->RaisePictureAt(event->position().toPoint());
        if (!raised.isEmpty()) update(raised);
    }
    QWidget::mouseMoveEvent(event);
}

void TFormDesktop::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (!m_composer) return;
    // A left click consumed by a label leaves the last selection unchanged.
    if (event->button() == Qt::LeftButton && OpenLabelLinkAt(event->position().toPoint())) return;
    // The selection is taken for every button before it is decided what the click does.
    m_selection = m_composer->SelectAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // Away from a photo too: the general section (settings, exit) shows wherever it lands.
        if (!m_menu) return;  // the screensaver has none
        m_menu->Prepare(m_selection);
        m_menu->Popup(event->globalPosition().toPoint());
        return;
    }
    // Only a left click on a valid selection goes on: a Facebook photo opens its link when
    // OpenableLink gives a non-empty URL; an Instagram photo only gets the missing-part notice.
    if (event->button() != Qt::LeftButton || !m_selection.valid) return;
    if (const TFacebookPhoto* photo = m_selection.FacebookPhoto()) {
        if (const QUrl url = OpenableLink(photo->link); !url.isEmpty())
            QDesktopServices::openUrl(url);
    } else if (m_selection.InstagramPhoto())
        SayPartMissing(m_dm, ProgramPart::InstagramDetails);
}

bool TFormDesktop::OpenLabelLinkAt(QPoint point) {
    // The screensaver ends on input instead: nothing opens from it.
    if (m_mode != OutputMode::DesktopBackground) return false;
    const Scene& scene = m_composer->GetScene();
    // LabelAt's index goes straight to Label; a null result means no label at the point.
    const SceneLabel* label = scene.Label(scene.LabelAt(point));
    if (!label) return false;
    const QUrl url = OpenableLink(label->link);
    if (url.isEmpty()) return true;  // a label without a usable link does nothing
    // Out of the browser's way, as the hide button does: the user went to the link, so no balloon
    // says where the desktop went.
    HideOffScreen();
    QDesktopServices::openUrl(url);
    return true;
}

bool TFormDesktop::event(QEvent* event) {
    // A key that went down here and comes up elsewhere is forgotten.
    if (event->type() == QEvent::WindowDeactivate) m_escapeDown = false;
    // Returning true for every tooltip event keeps QWidget's own tooltip handling from running.
    if (event->type() == QEvent::ToolTip && m_composer) {
        // The hint of the picture under the mouse: its caption.
        auto* help = static_cast<QHelpEvent*>(event);
        const Scene& scene = m_composer->GetScene();
        const ScenePicture* picture = scene.Picture(scene.PictureAt(help->pos()));
        // A picture without a hint, or no picture, hides any tooltip still shown.
        if (picture && !picture->hint.isEmpty())
            QToolTip::showText(help->globalPos(), picture->hint, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void TFormDesktop::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // closed is emitted only for an accepted close.
    if (event->isAccepted()) emit closed();
}
