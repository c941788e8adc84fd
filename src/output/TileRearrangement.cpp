/*
 * Cuts the picture at the origin into up to four blocks and paints each onto a black RGB888
 * canvas, so that the origin's block lands at (0,0) and the rest wrap around to the right and
 * bottom.
 */
#include "TileRearrangement.h"

#include <QPainter>

QImage RearrangeForTiling(const QImage& picture, QPoint virtualOrigin) {
    const int w = picture.width(), h = picture.height();
    const int l = virtualOrigin.x(), t = virtualOrigin.y();
    if (picture.isNull() || l < 0 || t < 0 || l > w || t > h) return {};
    QImage tiled(w, h, QImage::Format_RGB888);
    if (tiled.isNull()) return {};
    tiled.fill(Qt::black);
    QPainter painter(&tiled);
    // Source mode copies pixels as they are instead of blending them onto the black fill.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // For w 3840 and l 1920, the left half (x 0 to 1919) lands at x 1920. With l 0 that block's
    // width is 0 and it is skipped.
    const struct {
        QRect from;
        QPoint to;
    } blocks[] = {
        {QRect(QPoint(l, t), QPoint(w - 1, h - 1)), {0, 0}},
        {QRect(QPoint(0, t), QPoint(l - 1, h - 1)), {w - l, 0}},
        {QRect(QPoint(l, 0), QPoint(w - 1, t - 1)), {0, h - t}},
        {QRect(QPoint(0, 0), QPoint(l - 1, t - 1)), {w - l, h - t}},
    };
    for (const auto& block : blocks)
        if (block.from.width() > 0 && block.from.height() > 0)
            painter.drawImage(block.to, picture, block.from);
    return tiled;
}
