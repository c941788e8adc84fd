/*
 * Paints a month header: a block of the card size in the background colour with the month name
 * centred on it. The shared grayscale and opacity pass comes last.
 */
#include "RenderMonthHeader.h"

#include "CardPainting.h"

#include <QFontMetrics>
#include <QPainter>

QImage RenderMonthHeader(const TSimpleBackgroundAndTextPhotoInfo& info) {
    const QSize size(info.cardWidth, info.cardHeight);
    // A zero or negative width or height gives an empty image.
    if (size.isEmpty()) return {};
    QImage block(size, QImage::Format_ARGB32_Premultiplied);
    if (block.isNull()) return {};
    block.fill(Qt::transparent);
    QPainter painter(&block);
    if (!painter.isActive()) return {};
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(block.rect(), StoredColour(info.backgroundColour, info.backgroundOpacity));
    int height = std::max(1, info.fontHeight);
    // Shrinks one pixel at a time from fontHeight and ends at 1 even if the text still does not
    // fit; on a 180 x 60 card the text must stay within 155 x 35.
    for (; height > 1; --height) {
        const QRect needed =
            QFontMetrics(CardFont(info.fontName, height, false)).boundingRect(info.text);
        if (needed.width() <= size.width() - 25 && needed.height() <= size.height() - 25) break;
    }
    painter.setFont(CardFont(info.fontName, height, false));
    painter.setPen(StoredColour(info.textColour, info.textOpacity));
    // The rectangle reaches 10 pixels past every edge, evenly, so the text stays centred on the
    // block.
    painter.drawText(QRect(-10, -10, size.width() + 20, size.height() + 20), Qt::AlignCenter,
                     info.text);
    painter.end();
    return FinishCard(block, info.grayscale, info.opacity);
}
