#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// How a frame is cut into square cells for n photos: the grid with the largest cell, the gap
// between cells and the margins that centre the grid. Used by every photo mode.
struct GridGeometry {
    int columns = 0;
    int rows = 0;
    int cell = 0;     // edge of a cell; 0 when the frame is too small for one
    int gap = 0;      // q
    int marginH = 0;  // mh
    int marginV = 0;  // mv
};

// For count photos (below 1 counts as 1) in a width × height frame, with gaps between the cells
// when asked (their size grows with the frame's area: 5 px for 1366 × 768).
GridGeometry ComputeGridGeometry(int count, int width, int height, bool withGaps);

// Where the cells of the grid mode go, column by column (left to right, each top to bottom),
// for at most count photos, in window coordinates: frame is in virtual-screen coordinates and
// virtualOffset is (|virtual screen left|, |virtual screen top|).
QList<QPoint> GridCellPlaces(const GridGeometry& grid, int count, const QRect& frame,
                             QPoint virtualOffset);

// The places of the polaroid and framed modes: the same grid, with the margins spread over the
// gaps between the columns and rows.
QList<QPoint> MountedCellPlaces(const GridGeometry& grid, int count, const QRect& frame,
                                QPoint virtualOffset);
