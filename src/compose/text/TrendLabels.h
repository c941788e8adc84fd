#pragma once

#include "LabelPlan.h"

#include <QPoint>
#include <QRect>

struct TrendLabelInput {
    LabelSettings settings;
    bool showTrendName = true;
    QString locationName;
    QRect frame;  // virtual-screen coordinates
    QPoint virtualOffset;
};

// One row per trend, in order, each fitted to the frame's width and its row's height; with
// showTrendName the location's name comes first in bold, in a row a quarter taller. Empty when
// there is no trend.
QList<PlannedLabel> LayOutTrends(const QList<TTwitterTrendsTrend>& trends,
                                 const TrendLabelInput& input);
