/*
 * Cuts a frame into square cells. ComputeGridGeometry tries every row count, keeps the layout with
 * the largest cell, then derives the gap and the centring margins. The place functions turn that
 * geometry into top-left points, and the mounted variant spreads the margins between cells.
 */
#include "GridGeometry.h"

#include "Rounding.h"

#include <algorithm>

namespace {

// The cell edge that c columns and r rows leave in the frame (it may come out negative).
int CellFor(int columns, int rows, int width, int height, int gap) {
    // Integer division truncates, so a cell never overruns the space left after the gaps.
    return std::min((width - gap * (columns + 1)) / columns, (height - gap * (rows + 1)) / rows);
}

}  // namespace

GridGeometry ComputeGridGeometry(int count, int width, int height, bool withGaps) {
    const int n = std::max(count, 1);
    GridGeometry grid;
    grid.gap = withGaps ? std::max(1, RoundHalfEven(double(width) * height * 5 / 1049088)) : 0;
    qint64 bestScore = -1;
    for (int rows = 1; rows <= n; ++rows) {
        const int columns = n / rows;
        // A frame too small for any cell leaves a negative edge, whose square must not win.
        const qint64 cell = std::max(0, CellFor(columns, rows, width, height, grid.gap));
        // n is the same in every round, so the largest cell wins; the strict comparison keeps the
        // fewest rows on a tie.
        const qint64 score = cell * cell * n;
        if (score > bestScore) {
            bestScore = score;
            grid.columns = columns;
            grid.rows = rows;
        }
    }
    grid.cell = std::clamp(CellFor(grid.columns, grid.rows, width, height, grid.gap), 0,
                           std::max(0, std::min(width, height)));
    // Width 100, gap 5 and two columns of 40 leave 5 pixels; half is 2.5, rounded half-even to 2.
    grid.marginH =
        RoundHalfEven(double(width - grid.gap * (grid.columns + 1) - grid.cell * grid.columns) / 2);
    grid.marginV =
        RoundHalfEven(double(height - grid.cell * grid.rows - grid.gap * (grid.rows + 1)) / 2);
    return grid;
}

QList<QPoint> GridCellPlaces(const GridGeometry& grid, int count, const QRect& frame,
                             QPoint virtualOffset) {
    QList<QPoint> places;
    const int step = grid.gap + grid.cell;
    for (int i = 0; i < grid.columns; ++i)
        for (int j = 0; j < grid.rows; ++j) {
            // Places stop at count even when the grid has more cells.
            if (places.size() >= count) return places;
            places << QPoint(virtualOffset.x() + grid.marginH + grid.gap + frame.left() + i * step,
                             virtualOffset.y() + grid.marginV + grid.gap + frame.top() + j * step);
        }
    return places;
}

QList<QPoint> MountedCellPlaces(const GridGeometry& grid, int count, const QRect& frame,
                                QPoint virtualOffset) {
    QList<QPoint> places;
    // marginH 10 over 3 columns gives spreadH 5: one before the first column and one after each,
    // four in all, making up both margins.
    const double spreadH = 2.0 * grid.marginH / (grid.columns + 1);
    const double spreadV = 2.0 * grid.marginV / (grid.rows + 1);
    double x = spreadH + grid.gap + frame.left() + virtualOffset.x();
    for (int i = 0; i < grid.columns; ++i) {
        double y = spreadV + virtualOffset.y() + frame.top() + grid.gap;
        for (int j = 0; j < grid.rows; ++j) {
            if (places.size() >= count) return places;
            places << QPoint(RoundHalfEven(x), RoundHalfEven(y));
            // A margin below 1 adds no spread between rows.
            y += grid.gap + grid.cell + (grid.marginV >= 1 ? spreadV : 0);
        }
        x += grid.gap + grid.cell + (grid.marginH >= 1 ? spreadH : 0);
    }
    return places;
}
