#include "TDateTime.h"

#include <cmath>

namespace {
const QDate Epoch(1899, 12, 30);
constexpr double MsPerDay = 86400000.0;
}  // namespace

TDateTime ToTDateTime(const QDateTime& local) {
    if (!local.isValid()) return 0;
    const QDateTime wall = local.toLocalTime();
    const double days = double(Epoch.daysTo(wall.date()));
    return days + wall.time().msecsSinceStartOfDay() / MsPerDay;
}

QDateTime FromTDateTime(TDateTime value) {
    if (value == 0 || !std::isfinite(value)) return {};
    double days = std::floor(value);
    qint64 ms = std::llround((value - days) * MsPerDay);
    if (ms >= qint64(MsPerDay)) {  // rounded up to the next midnight
        days += 1;
        ms = 0;
    }
    // The wall-clock time of that day, also on days when the clocks change.
    return QDateTime(Epoch.addDays(qint64(days)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime NowAsTDateTime() { return ToTDateTime(QDateTime::currentDateTime()); }

TDateTime UnixSecondsToLocal(qint64 unixSeconds) {
    return ToTDateTime(QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC).toLocalTime());
}
