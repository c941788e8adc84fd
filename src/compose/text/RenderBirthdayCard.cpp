/*
 * Paints a birthday card at fixed pixel positions that differ between the small (60 high) and
 * large (120 high) card. The order is background, friend's picture, the name shrunk to the width,
 * the day of the month, then the age and day texts. The shared grayscale and opacity pass comes
 * last.
 */
#include "RenderBirthdayCard.h"

#include "CardGrid.h"
#include "CardPainting.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int SmallestFont = 6;

// The largest height from start down to 6 at which the text is at most maxHeight high.
int ShrinkToHeight(const QString& text, const QString& family, int start, int maxHeight) {
    int height = start;
    // Measures the text's bounding height, not the font's pixel size, and stops at 6 even if still
    // too tall.
    while (height > SmallestFont &&
           QFontMetrics(CardFont(family, height, false)).boundingRect(text).height() > maxHeight)
        --height;
    return height;
}

void DrawRightAligned(QPainter& painter, const QString& text, int right, int baseline) {
    const int width = painter.fontMetrics().horizontalAdvance(text);
    // The y given is the baseline, and the left edge is the right edge minus the text's advance.
    painter.drawText(right - width, baseline, text);
}

}  // namespace

QImage RenderBirthdayCard(const TFacebookBirthdayLayoutInfo& info, const PhotoLoading& loading) {
    const bool large = info.layout == 1;
    const CardShape shape = BirthdayCardShape(info.layout);
    const int w = shape.card.width(), h = shape.card.height();
    QImage card(shape.card, QImage::Format_ARGB32_Premultiplied);
    if (card.isNull()) return {};
    card.fill(Qt::transparent);
    // An empty avatarFile gives a null image here, so no picture is drawn below.
    const QImage avatar = Faded(LoadPictureFile(info.avatarFile, {}, loading), info.avatarOpacity);

    QPainter painter(&card);
    if (!painter.isActive()) return {};
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(card.rect(), StoredColour(info.backgroundColour, info.backgroundOpacity));
    // The large card puts the picture under the name row at y 35; the small one at the top-left,
    // beside the name.
    if (!avatar.isNull()) painter.drawImage(5, large ? 35 : 5, avatar);

    // The name: bold, on one line.
    const int nameHeight =
        ShrinkToWidth(info.name, info.fontName, true, large ? 30 : 16, w - (large ? 10 : 65));
    painter.setFont(CardFont(info.fontName, nameHeight, true));
    painter.setPen(StoredColour(info.nameColour, info.nameOpacity));
    if (large)
        painter.drawText(5, 25, info.name);
    else
        painter.drawText(60, nameHeight + 5, info.name);

    // The day of the month, right-aligned.
    const QString day = QString::number(info.dayOfMonth);
    painter.setFont(
        CardFont(info.fontName, large ? ShrinkToHeight(day, info.fontName, 100, 50) : 42, false));
    painter.setPen(StoredColour(info.dateColour, info.dateOpacity));
    // The number ends 5 pixels from the right edge; on the large card its baseline sits 35 above
    // the bottom, leaving room for the info line at h - 10.
    DrawRightAligned(painter, day, w - 5, large ? h - 35 : h - 5);

    // How old, and when.
    painter.setFont(CardFont(info.fontName, large ? 20 : 15, true));
    painter.setPen(StoredColour(info.infoColour, info.infoOpacity));
    if (large) {
        // Large: age and day text on one line along the bottom; small: on two lines beside the
        // picture.
        painter.drawText(5, h - 10, info.ageText + QLatin1Char(' ') + info.dayText);
    } else {
        painter.drawText(60, 38, info.ageText);
        painter.drawText(60, h - 8, info.dayText);
    }
    // The painter is ended before FinishCard works on the image it drew into.
    painter.end();
    return FinishCard(card, info.grayscale, info.opacity);
}
