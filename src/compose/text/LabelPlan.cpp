/*
 * Builds label fonts and alignment flags from the label settings.
 */
#include "LabelPlan.h"

QFont LabelFont(const LabelSettings& settings, int pixelHeight, bool bold) {
    QFont font(settings.fontName);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Height 0 leaves the family's default size instead of setting a pixel size of 0.
    if (pixelHeight > 0) font.setPixelSize(pixelHeight);
    return font;
}

int LabelAlignment(const LabelSettings& settings, Qt::Alignment vertical) {
    // Any value other than 1 or 2 falls back to left.
    const Qt::Alignment horizontal = settings.alignment == 1   ? Qt::AlignRight
                                     : settings.alignment == 2 ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
    return int(horizontal | vertical);
}
