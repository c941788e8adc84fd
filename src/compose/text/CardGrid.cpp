/*
 * Gives the card sizes of each layout and the grid positions those cards take inside a frame.
 */
#include "CardGrid.h"

CardShape TweetCardShape(int layout) {
    return layout == 1 ? CardShape{{320, 160}, 4} : CardShape{{220, 110}, 2};
}

CardShape BirthdayCardShape(int layout) {
    return layout == 1 ? CardShape{{180, 120}, 5} : CardShape{{180, 60}, 5};
}

QList<QPoint> CardGridCells(const QRect& frame, QPoint virtualOffset, const CardShape& shape,
                            bool byRows) {
    const int w = shape.card.width(), h = shape.card.height(), g = shape.gap;
    // Guards the divisions below against a zero or negative step.
    if (w + g <= 0 || h + g <= 0) return {};
    // Each card needs its size plus one gap, and one more gap closes the far edge: a 400-high
    // frame with 60 + 5 gives (400 - 5) / 65 = 6 rows.
    const int rows = (frame.height() - g) / (h + g);
    const int columns = (frame.width() - g) / (w + g);
    if (rows <= 0 || columns <= 0) return {};
    // The leftover is split evenly on both sides: with 6 rows, 400 - 6 * 65 = 10, so 5 pixels
    // above.
    const int marginX = (frame.width() - columns * (w + g)) / 2;
    const int marginY = (frame.height() - rows * (h + g)) / 2;
    const QPoint origin = virtualOffset + frame.topLeft() + QPoint(marginX, marginY);
    QList<QPoint> cells;
    cells.reserve(qsizetype(rows) * columns);
    const int outer = byRows ? rows : columns, inner = byRows ? columns : rows;
    for (int a = 0; a < outer; ++a)
        for (int b = 0; b < inner; ++b) {
            // b changes fastest, so it is the column when byRows and the row otherwise.
            const int column = byRows ? b : a, row = byRows ? a : b;
            cells.append(origin + QPoint((w + g) * column, (h + g) * row));
        }
    return cells;
}
