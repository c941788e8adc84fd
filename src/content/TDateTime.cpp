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
    const double days = std::floor(value);
    const qint64 ms = std::llround((value - days) * MsPerDay);
    return QDateTime(Epoch.addDays(qint64(days)), QTime(0, 0)).addMSecs(ms);
}

TDateTime NowAsTDateTime() { return ToTDateTime(QDateTime::currentDateTime()); }

TDateTime UnixSecondsToLocal(qint64 unixSeconds) {
    return ToTDateTime(QDateTime::fromSecsSinceEpoch(unixSeconds, Qt::UTC).toLocalTime());
}
