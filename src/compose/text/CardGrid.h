#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The card size and gap of the card subframes.
struct CardShape {
    QSize card;
    int gap = 0;
};
// Tweets: small 220 x 110 with a gap of 2, large 320 x 160 with a gap of 4.
CardShape TweetCardShape(int layout);
// Birthdays: 180 x 60 or 180 x 120, with a gap of 5.
CardShape BirthdayCardShape(int layout);

// The top-left corners (window coordinates) of the cells of a grid of equal cards centred in the
// frame (virtual-screen coordinates), in the order they are filled: column by column, each from
// the top down, or row by row when byRows. Empty when not even one card fits.
QList<QPoint> CardGridCells(const QRect& frame, QPoint virtualOffset, const CardShape& shape,
                            bool byRows);
