#pragma once

#include "TDateTime.h"

#include <QString>

// Small texts that the fetchers and the display windows show. Nothing here keeps state.

enum class TimeAgoStyle {
    Words = 0,     // "5 minutes ago"
    Compact = 1,   // "5m"
    DateTime = 2,  // the time itself in the user's locale
    TwoUnits = 3,  // "5m 12s"
};

// How long ago (or ahead) `time` is from `now`, both local record times, in real seconds (a
// change of the clocks in between does not count); at least one second. Fixed English, not
// translated. Empty for an unknown style and for a time that is not set (0).
QString TimeAgo(TimeAgoStyle style, TDateTime time, TDateTime now = NowAsTDateTime());

// 12345, then 123k from 100000 on, then 123m above 99999999.
QString ShortCount(qint64 count);

// "<3" as a heart, ":-)", ":)", ":]", "=)" as a smiling and ":-(", ":(", ":[", "=(" as a frowning
// face.
QString ReplaceEmoticons(const QString& text);

// Line breaks and runs of blanks as single blanks, then whole words up to `limit` characters;
// `suffix` ends a text that was cut.
QString ShortenByWords(const QString& text, qsizetype limit, const QString& suffix);

// One line for a label: line breaks as blanks and "&" doubled so the label shows it.
QString FlattenLine(const QString& text);

// `length` characters drawn uniformly from `alphabet` by the system's secure random source.
QString RandomText(qsizetype length, const QString& alphabet);

// "&amp;", "&lt;", "&gt;", "&nbsp;" (as a blank), "&quot;" and "&#NNN;" decoded in one pass;
// anything else, and "&#NNN;" that is not a valid character, is kept as it is.
QString DecodeEntities(const QString& text);
