/*
 * Stacks one label per trend down a frame in equal rows, optionally headed by the location's name
 * in bold. Every label is fitted to its own rectangle and marked toBack. Only the trend labels
 * carry a record and a link.
 */
#include "TrendLabels.h"

#include "FittedLabelHeight.h"
#include "Rounding.h"

namespace {

PlannedLabel Label(const QString& text, bool bold, const QRect& rect,
                   const TrendLabelInput& input) {
    PlannedLabel planned;
    const int height =
        FittedLabelHeight(text, LabelFont(input.settings, 1, bold), rect.width(), rect.height());
    planned.label.text = text;
    planned.label.rect = rect;
    planned.label.font = LabelFont(input.settings, height, bold);
    planned.label.visible = height > 0;
    planned.label.colour = Qt::black;
    planned.label.alignment = LabelAlignment(input.settings, Qt::AlignVCenter);
    planned.toBack = true;
    return planned;
}

}  // namespace

QList<PlannedLabel> LayOutTrends(const QList<TTwitterTrendsTrend>& trends,
                                 const TrendLabelInput& input) {
    const qsizetype n = trends.size();
    if (n == 0) return {};
    const QRect frame = input.frame.translated(input.virtualOffset);
    QList<PlannedLabel> labels;
    double s = double(frame.height()) / double(n);
    double y = frame.top();
    if (input.showTrendName) {
        // With the name shown, the height is shared as n + 1.25 rows. A 450-high frame with 8
        // trends gives s ≈ 48.6, a name label 48 high, and the first trend at top + 61. That
        // leaves a quarter row of space under the name.
        s = frame.height() / (double(n) + 1.25);
        labels.append(Label(input.locationName, true,
                            QRect(frame.left(), frame.top(), frame.width(), int(s)), input));
        y += 1.25 * s;
    }
    for (const TTwitterTrendsTrend& trend : trends) {
        PlannedLabel planned = Label(
            trend.name, false, QRect(frame.left(), RoundHalfEven(y), frame.width(), int(s)), input);
        planned.record.trend = trend;
        planned.label.link = trend.url;
        labels.append(std::move(planned));
        y += s;
    }
    return labels;
}
