#include "DesktopMonitorWindow.h"

#include "Scene.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

DesktopMonitorWindow::DesktopMonitorWindow(QString title, bool screenSaver)
    // A tool window: the desktop is no task of its own in the task bar.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_title(std::move(title)) {
    setWindowTitle(m_title);
    setAccessibleName(m_title);
    if (screenSaver) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
        setCursor(Qt::BlankCursor);
    }
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

DesktopMonitorWindow::~DesktopMonitorWindow() = default;

void DesktopMonitorWindow::SetMonitor(QScreen* screen, QRect area) {
    m_screen = screen;
    m_embedded = false;
    m_area = area;
    setAccessibleName(QStringLiteral("%1 (%2)").arg(m_title, screen->name()));
    if (this->screen() == screen && geometry() == screen->geometry()) return;
    // A window in view moves as a whole: some platforms keep a full-screen window's place.
    const bool inView = isVisible();
    if (inView) hide();
    setScreen(screen);
    // Where no window manager makes a full-screen window as large as its monitor (a bare X
    // server), this geometry does.
    setGeometry(screen->geometry());
    if (inView) ShowOnMonitor();
}

void DesktopMonitorWindow::EmbedIn(QWindow& host, QRect area) {
    m_screen = nullptr;
    m_embedded = true;
    m_area = area;
    winId();  // the native window, so that it can be given a parent
    windowHandle()->setParent(&host);
    setGeometry(QRect(QPoint(0, 0), (QSizeF(area.size()) / host.devicePixelRatio()).toSize()));
}

void DesktopMonitorWindow::SetScene(const Scene* scene) {
    m_scene = scene;
    update();
}

void DesktopMonitorWindow::SceneChanged(const QRect& area) {
    if (!isVisible()) return;  // painted whole when it comes into view
    if (area.isEmpty()) {
        update();
        return;
    }
    const QRect here = area.intersected(m_area);
    if (here.isEmpty()) return;
    // The whole logical pixels that cover the changed device pixels.
    const qreal ratio = Ratio();
    update(QRectF(QPointF(here.topLeft() - m_area.topLeft()) / ratio, QSizeF(here.size()) / ratio)
               .toAlignedRect());
}

QPoint DesktopMonitorWindow::ToWindow(QPoint scenePoint) const {
    return (QPointF(scenePoint - m_area.topLeft()) / Ratio()).toPoint();
}

QPoint DesktopMonitorWindow::ToScene(QPointF windowPoint) const {
    return (windowPoint * Ratio()).toPoint() + m_area.topLeft();
}

qreal DesktopMonitorWindow::Ratio() const {
    return devicePixelRatioF();
}

void DesktopMonitorWindow::ShowOnMonitor() {
    if (m_embedded)
        show();
    else
        showFullScreen();
    raise();
}

void DesktopMonitorWindow::Host(std::unique_ptr<MonitorControlSet> controls) {
    m_controls = std::move(controls);
    if (m_controls) m_controls->Place(rect());
}

void DesktopMonitorWindow::paintEvent(QPaintEvent* event) {
    if (!m_scene) return;
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // In scene coordinates, one to a device pixel, so that the scene paints sharply and only the
    // pictures that reach the region.
    const qreal ratio = Ratio();
    painter.scale(1 / ratio, 1 / ratio);
    painter.translate(-m_area.topLeft());
    m_scene->Paint(painter);
}

void DesktopMonitorWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A compositor may size a full-screen window otherwise than asked: the controls follow.
    if (m_controls) m_controls->Place(rect());
}

void DesktopMonitorWindow::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(ToScene(event->position()));
    QWidget::mouseMoveEvent(event);
}

void DesktopMonitorWindow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    emit mouseReleased(ToScene(event->position()), event->button(),
                       event->globalPosition().toPoint());
}

void DesktopMonitorWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        emit escapePressed();
    else
        QWidget::keyPressEvent(event);
}

void DesktopMonitorWindow::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        emit escapeReleased(event->isAutoRepeat());
    else
        QWidget::keyReleaseEvent(event);
}

bool DesktopMonitorWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate) emit deactivated();
    if (event->type() == QEvent::ToolTip && m_scene) {
        // The hint of the picture under the mouse: its caption.
        auto* help = static_cast<QHelpEvent*>(event);
        const ScenePicture* picture = m_scene->Picture(m_scene->PictureAt(ToScene(help->pos())));
        if (picture && !picture->hint.isEmpty())
            QToolTip::showText(help->globalPos(), picture->hint, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void DesktopMonitorWindow::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) emit closed();
}
