#include "PhotoPreview.h"

#include "LoadImage.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The photo's area in the window at 96 dpi, and the least it shrinks to on a small screen.
constexpr QSize PreferredSize{784, 377};
constexpr QSize SmallestSize{240, 120};

// The picture at the size it takes in a view of that many device pixels: its longer side limited
// to what fits, found from the file's header before anything is decoded.
QImage DecodeForView(const QString& path, QSize viewPixels) {
    QImageReader header(path);
    header.setAutoTransform(true);
    QSize size = header.size();
    if (size.isValid() && header.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    if (!size.isValid()) size = viewPixels;
    const QSize fitted = size.scaled(viewPixels, Qt::KeepAspectRatio).boundedTo(size);
    return LoadImage(path, {.limit = {.side = std::max(fitted.width(), fitted.height())}});
}

}  // namespace

PhotoPreview::PhotoPreview(QWidget* parent) : QWidget(parent) {
    setMinimumSize(SmallestSize);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_decoding, &QFutureWatcher<QImage>::finished, this, [this] {
        m_picture = m_decoding.result();
        update();
        emit loaded(!m_picture.isNull());
    });
}

QSize PhotoPreview::sizeHint() const {
    // On a low screen the photo gives up height first, so that the controls below keep theirs.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int height =
        screen ? std::min(PreferredSize.height(), screen->availableGeometry().height() / 3)
               : PreferredSize.height();
    return {PreferredSize.width(), std::max(SmallestSize.height(), height)};
}

void PhotoPreview::Load(const QString& path, QSize viewSize) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(qRound(viewSize.width() * ratio), qRound(viewSize.height() * ratio));
    m_decoding.setFuture(QtConcurrent::run(&DecodeForView, path, pixels));
}

void PhotoPreview::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter painter(this);
    QSizeF shown = QSizeF(m_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio);
    // Never larger than the picture's own pixels: a small photo stays sharp and small.
    const qreal ratio = devicePixelRatioF();
    if (shown.width() * ratio > m_picture.width()) shown = QSizeF(m_picture.size()) / ratio;
    const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                        shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}
