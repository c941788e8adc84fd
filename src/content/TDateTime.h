#pragma once

#include <QDateTime>

// The time every record keeps: days since 30 December 1899 00:00 with the time of day as the
// fraction, in local time; 0 means not set.
using TDateTime = double;

TDateTime ToTDateTime(const QDateTime& local);
// Local date and time; invalid for 0.
QDateTime FromTDateTime(TDateTime value);
TDateTime NowAsTDateTime();
// A UTC moment given as Unix seconds, as local time.
TDateTime UnixSecondsToLocal(qint64 unixSeconds);
