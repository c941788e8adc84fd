#pragma once

#include <QString>

// The services' 64-bit ids read from text: blanks trimmed; decimal digits only, or "$" and at
// most 16 hexadecimal digits; built in unsigned 64-bit arithmetic and kept as signed, so
// "18446744073709551615" is -1. Anything else (empty, signed, other characters, overflow) gives
// the fallback.
qint64 Id64FromText(const QString& text, qint64 fallback = 0);
