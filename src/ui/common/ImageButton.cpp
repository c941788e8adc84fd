#include "ImageButton.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// The picture of the file, or of its twice-as-large "@2x" form on a screen scaled above 100 %
// when there is one, so that the button stays sharp.
QPixmap LoadPicture(const QString& path) {
    if (qGuiApp->devicePixelRatio() > 1.0) {
        const QFileInfo file(path);
        QPixmap large(file.path() + QLatin1Char('/') + file.completeBaseName() +
                      QStringLiteral("@2x.") + file.suffix());
        if (!large.isNull()) {
            large.setDevicePixelRatio(2.0);
            return large;
        }
    }
    return QPixmap(path);
}

}  // namespace

ImageButton::ImageButton(const QString& imagesFolder, const QString& name, QWidget* parent)
    : QAbstractButton(parent),
      m_normal(LoadPicture(imagesFolder + QStringLiteral("normal-") + name)),
      m_over(LoadPicture(imagesFolder + QStringLiteral("over-") + name)),
      m_down(LoadPicture(imagesFolder + QStringLiteral("down-") + name)) {
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

QSize ImageButton::sizeHint() const {
    return m_normal.isNull() ? QSize(DefaultSide, DefaultSide)
                             : m_normal.deviceIndependentSize().toSize();
}

void ImageButton::SetHint(const QString& hint) {
    setToolTip(hint);
    setAccessibleName(hint);
}

void ImageButton::paintEvent(QPaintEvent*) {
    const QPixmap& picture = isDown() && !m_down.isNull()    ? m_down
                             : m_hovered && !m_over.isNull() ? m_over
                                                             : m_normal;
    QPainter painter(this);
    if (!picture.isNull()) painter.drawPixmap(0, 0, picture);
    // Where the keyboard is, once it moved the focus: the picture alone does not show it.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void ImageButton::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
