/*
 * Finds the tallest pixel height at which one line of text fits a width.
 */
#include "FittedLabelHeight.h"

#include <QFontMetrics>

int FittedLabelHeight(const QString& text, const QFont& font, int width, int rowHeight) {
    QFont sized = font;
    // Trying heights from rowHeight downwards makes the first fit the largest; a rowHeight below 1
    // gives 0 at once.
    for (int height = rowHeight; height >= 1; --height) {
        sized.setPixelSize(height);
        if (QFontMetrics(sized).horizontalAdvance(text) <= width) return height;
    }
    return 0;
}
