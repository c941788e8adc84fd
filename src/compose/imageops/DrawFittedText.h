#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

struct FittedTextArgs {
    QString text;
    QRect rectangle;  // where the text goes in the target
    QColor colour;    // alpha included
    // Where the family is not installed, fontconfig's substitute for it is used.
    QString family = QStringLiteral("Tahoma");
};

// Draws the text bold, anti-aliased, word-wrapped and centred both ways inside args.rectangle of
// the target, clipped to it, at the largest pixel height found by the caption rule: start at 32;
// while the wrapped text is taller than the rectangle and the height above 4, shrink by 1;
// otherwise grow by 1 while it still fits; then take 2 less. Returns the pixel height drawn with,
// or 0 when nothing was drawn (empty text, an empty rectangle, an invalid colour, a target that
// cannot be painted). Safe on any thread, each with its own target.
int DrawFittedText(QImage& target, const FittedTextArgs& args);
