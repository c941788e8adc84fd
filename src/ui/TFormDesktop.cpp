#include "TFormDesktop.h"

#include "ForwardedCommandLine.h"
#include "RunMode.h"
#include "TDM.h"
#include "WindowRoutes.h"
#include "wallpaper/NoWallpaperSetter.h"
#include "wallpaper/WallpaperSetterChoice.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

TFormDesktop::TFormDesktop(TDM& dm, OutputMode mode, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_dm(dm), m_mode(mode) {
    if (m_dm.TakeWindowClassFlag())
        m_windowClass =
            m_mode == OutputMode::ScreenSaver ? ScreenSaverWindowClass : ClientWindowClass;
    setWindowTitle(m_dm.Identity().applicationTitle);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

TFormDesktop::~TFormDesktop() = default;

void TFormDesktop::LoadSettings() {
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    setGeometry(OffScreen, OffScreen, screen.width(), screen.height());
    auto setter = m_mode == OutputMode::DesktopBackground
                      ? platform::CreateWallpaperSetter()
                      : std::make_unique<platform::NoWallpaperSetter>(
                            QStringLiteral("the screensaver writes no wallpaper"));
    m_composer = std::make_unique<DesktopComposer>(m_dm, m_mode, screen, std::move(setter));
    connect(m_composer.get(), &DesktopComposer::sceneChanged, this, [this](const QRect& area) {
        if (area.isEmpty())
            update();
        else
            update(area);
    });
    m_composer->SetUp();
}

void TFormDesktop::ShowOnDesktop() {
    move(QGuiApplication::primaryScreen()->virtualGeometry().topLeft());
    if (m_composer) m_composer->SetInView(true);
    show();
    raise();
    activateWindow();
}

void TFormDesktop::HideOffScreen() {
    move(OffScreen, OffScreen);
    if (m_composer) m_composer->SetInView(false);
}

void TFormDesktop::ShowSettings(int page) {
    HideOffScreen();
    QPointer<QWidget> settings = CreateSettingsWindow(m_dm, page);
    if (!settings) {
        SayWindowMissing(m_dm, WindowKind::Settings);
        return;
    }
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
}

void TFormDesktop::MinimizeToTray() {
    HideOffScreen();
    emit minimizedToTray();
}

void TFormDesktop::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        MinimizeToTray();
    else
        QWidget::keyReleaseEvent(event);
}

void TFormDesktop::AttachChannel(std::unique_ptr<platform::InstanceChannel> channel) {
    m_channel = std::move(channel);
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

void TFormDesktop::paintEvent(QPaintEvent*) {
    if (!m_composer) return;
    QPainter painter(this);
    m_composer->GetScene().Paint(painter);
}

void TFormDesktop::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) emit closed();
}
