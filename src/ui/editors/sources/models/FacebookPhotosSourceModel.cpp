#include "FacebookPhotosSourceModel.h"

#include <algorithm>
#include <cmath>

namespace {

const QString HowManyTime = QStringLiteral("howManyTime");
constexpr double DefaultDays = 1.0;
constexpr double HoursPerDay = 24.0;
// A span written as days + hours / 24 can come back a hair below its whole hour, which cutting
// toward zero would turn into the hour before.
constexpr double HourRoundingSlack = 1e-6;

}  // namespace

FacebookPhotosSourceModel::FacebookPhotosSourceModel(const QString& name)
    : PhotoSourceModel(name, QStringLiteral("uid"), QStringLiteral("0")) {}

FacebookPhotosSourceModel::Span FacebookPhotosSourceModel::HowFarBack() {
    const double stored = Values().TimeSpanDays(HowManyTime, DefaultDays);
    if (!std::isfinite(stored) || stored < 0) return {1, 0};
    const double days = std::trunc(stored);
    const double hours = std::trunc((stored - days) * HoursPerDay + HourRoundingSlack);
    return {int(std::min(days, double(MaximumDays))), int(std::min(hours, double(MaximumHours)))};
}

FacebookPhotosSourceModel::Span FacebookPhotosSourceModel::WriteHowFarBack(Span span) {
    if (span.days == 0 && span.hours == 0) span.hours = 1;
    Values().WriteTimeSpanDays(HowManyTime, span.days + span.hours / HoursPerDay);
    return span;
}
