#include "ImageButton.h"

#include <QPainter>

ImageButton::ImageButton(const QString& imagesFolder, const QString& name, QWidget* parent)
    : QAbstractButton(parent),
      m_normal(imagesFolder + QStringLiteral("normal-") + name),
      m_over(imagesFolder + QStringLiteral("over-") + name),
      m_down(imagesFolder + QStringLiteral("down-") + name) {
    setCursor(Qt::PointingHandCursor);
    resize(sizeHint());
}

QSize ImageButton::sizeHint() const {
    return m_normal.isNull() ? QSize(DefaultSide, DefaultSide) : m_normal.size();
}

void ImageButton::SetHint(const QString& hint) {
    setToolTip(hint);
    setAccessibleName(hint);
}

void ImageButton::paintEvent(QPaintEvent*) {
    const QPixmap& picture = isDown() && !m_down.isNull()    ? m_down
                             : m_hovered && !m_over.isNull() ? m_over
                                                             : m_normal;
    if (picture.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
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
