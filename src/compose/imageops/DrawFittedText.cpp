/*
 * Measures the wrapped caption at one font pixel height after another, with the target as the font
 * metrics' paint device, to find the height for the rectangle, then paints the text once at that
 * height. CaptionFont is the single font description used both to measure and to draw, so what was
 * measured matches what is painted.
 */
#include "DrawFittedText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int StartPixelHeight = 32;
constexpr int SmallestPixelHeight = 4;
constexpr int FinalReductionPixels = 2;
constexpr int Alignment = Qt::AlignCenter | Qt::TextWordWrap;

QFont CaptionFont(const QString& family, int pixelHeight) {
    QFont font(family);
    font.setBold(true);
    font.setPixelSize(pixelHeight);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Wrapping follows the rectangle's width; the returned height may exceed the rectangle, which is
// how a size that does not fit is detected.
int WrappedHeight(const FittedTextArgs& args, int pixelHeight, const QPaintDevice* device) {
    const QFontMetrics metrics(CaptionFont(args.family, pixelHeight), device);
    return metrics.boundingRect(QRect(QPoint(0, 0), args.rectangle.size()), Alignment, args.text)
        .height();
}

}  // namespace

int DrawFittedText(QImage& target, const FittedTextArgs& args) {
    if (target.isNull() || args.text.isEmpty() || args.rectangle.isEmpty() ||
        !args.colour.isValid())
        return 0;
    const int available = args.rectangle.height();
    int pixelHeight = StartPixelHeight;
    // Growing stops at the first height that no longer fits. If 39 fits and 40 does not, the
    // search ends at 40 and 38 is drawn. Shrinking stops at the first height that fits, or at 4.
    // If 30 fits, 28 is drawn.
    if (WrappedHeight(args, pixelHeight, &target) > available) {
        while (pixelHeight > SmallestPixelHeight &&
               WrappedHeight(args, pixelHeight, &target) > available)
            --pixelHeight;
    } else {
        while (pixelHeight > SmallestPixelHeight &&
               WrappedHeight(args, pixelHeight, &target) <= available)
            ++pixelHeight;
    }
    // After shrinking to the floor of 4, the drawn height is 2.
    pixelHeight -= FinalReductionPixels;

    QPainter painter(&target);
    if (!painter.isActive()) return 0;
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(args.rectangle);
    painter.setFont(CaptionFont(args.family, pixelHeight));
    painter.setPen(args.colour);
    painter.drawText(args.rectangle, Alignment, args.text);
    return pixelHeight;
}
