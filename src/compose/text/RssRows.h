#pragma once

#include "LabelPlan.h"

#include <QPoint>
#include <QRect>

struct RssRowInput {
    LabelSettings labels;
    RssSettings settings;
    QRect frame;  // virtual-screen coordinates
    QPoint virtualOffset;
    QString imagesFolder;  // where the items' pictures are cached
};

struct RssRows {
    QList<PlannedLabel> labels;
    QList<TImageLayout> pictures;  // one RSS picture per row that has one
};

// The gap between the rows of a frame: at least 4, growing with the frame's area.
int RssRowGap(QSize frame);

// The description as a row shows it: cut at the first blank from maxLength characters on, with
// "..." after it, when it is longer.
QString CutDescription(const QString& description, int maxLength);

// The rows of an RSS frame from the top, each with the next item in turn (the shown flags of the
// source's list change): a bold title and the visible text of the description as labels, and a
// picture at the left when the item has one cached. Empty when there is no item.
RssRows LayOutRssRows(TRSSItems& items, const RssRowInput& input);
