/*
 * Shows a picture scaled to fit and centred, decoding the file off the main thread. SetFile, a
 * resize and destruction each bump a shared ticket. A decode job keeps the ticket it started with
 * and its result is applied only while that ticket is still current, so the latest request wins.
 */
#include "InstagramPictureView.h"

#include "LoadImage.h"

#include <QPainter>
#include <QPointer>
#include <QThreadPool>

InstagramPictureView::InstagramPictureView(QSize preferred, QWidget* parent)
    : QWidget(parent), m_preferred(preferred) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(preferred / 2);
}

InstagramPictureView::~InstagramPictureView() {
    // Bumping the ticket makes any decode still running discard its result instead of touching a
    // destroyed view.
    ++*m_ticket;
}

void InstagramPictureView::SetFile(const QString& path) {
    // The same path loads again only while no picture has been decoded for it yet.
    if (path == m_file && !m_picture.isNull()) return;
    m_file = path;
    m_picture = {};
    update();
    Decode();
}

void InstagramPictureView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Decode();
}

void InstagramPictureView::Decode() {
    const int ticket = ++*m_ticket;
    // The ticket is bumped before these checks, so even an empty file or a zero size cancels older
    // jobs.
    if (m_file.isEmpty() || width() <= 0 || height() <= 0) return;
    const QSize device = size() * devicePixelRatioF();
    LoadImageArgs args;
    // The longer side of the view bounds the picture's longer side: whole, and never larger.
    args.limit = {.side = std::max(device.width(), device.height()), .mode = SizeLimitMode::Fit};
    QPointer<InstagramPictureView> self(this);
    std::shared_ptr<int> current = m_ticket;
    const QString file = m_file;
    QThreadPool::globalInstance()->start([self, current, ticket, file, args] {
        QImage picture = LoadImage(file, args);
        if (*current != ticket) return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, current, ticket, picture = std::move(picture)]() mutable {
                if (!self || *current != ticket) return;
                self->m_picture = std::move(picture);
                self->update();
                emit self->pictureShown();
            },
            Qt::QueuedConnection);
    });
}

void InstagramPictureView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xee, 0xee, 0xee));
    if (m_picture.isNull()) return;
    // Example: a 1080x1350 picture in a 400x400 view is drawn 320x400, offset 40 pixels from the
    // left and 0 from the top.
    QSizeF shown = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                        shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}
