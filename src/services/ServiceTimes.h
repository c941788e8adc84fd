#pragma once

#include "TDateTime.h"

#include <QString>

// The time forms of the services, read into local record times; 0 for a text that does not
// parse. UTC and local time convert with the zone's offset at that moment, daylight saving
// time included, so winter and summer times both come out right whatever the season now.

TDateTime UtcToLocal(TDateTime utc);
TDateTime LocalToUtc(TDateTime local);

// "YYYY-MM-DDTHH:MM:SS" in UTC (anything after the seconds is ignored); "null" and "" give 0.
TDateTime ParseFacebookTime(const QString& text);
// "MM/DD/YYYY" as that calendar day at local midnight: a birthday is a date, not a moment, so it
// is not moved by the zone offset. "null", "" and texts without a year give 0.
TDateTime ParseFacebookBirthday(const QString& text);
// "Wed Aug 27 13:08:45 +0000 2008"; other texts (those whose fourth word is not the time) are
// read as RFC 822 times.
TDateTime ParseTwitterTime(const QString& text);
// "[Weekday,] D Mon YY[YY] [HH:MM[:SS]] [zone]": a zone is "+HHMM"/"-HHMM" or one of the RFC 822
// names (UT, GMT, Z, EST, EDT, CST, CDT, MST, MDT, PST, PDT; other names count as UTC). Two-digit
// years below 80 are 20xx, others 19xx. Anything after the zone, such as a comment, is ignored.
TDateTime ParseRfc822Time(const QString& text);
// ISO 8601 as Atom and Dublin Core write it: "YYYY-MM-DD", optionally followed by "T" (or a blank)
// and "HH:MM[:SS[.fraction]]" and a zone "Z", "+HH:MM" or "+HHMM"; a time without a zone is UTC,
// a date alone is midnight UTC.
TDateTime ParseIso8601Time(const QString& text);
// "YYYYMMDDTHHMMSSZ" in UTC; a field that is not a number counts as 0.
TDateTime ParseEnexTime(const QString& text);
