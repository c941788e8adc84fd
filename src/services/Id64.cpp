/*
 * Parses a 64-bit id by accumulating digits in unsigned arithmetic and checking each step for
 * overflow. The text is uppercased first, so lowercase hex digits are accepted, and DigitValue
 * limits the allowed digits by base.
 */
#include "Id64.h"

#include <QtNumeric>

#include <optional>

namespace {

// "$" plus 16 hexadecimal digits, the most an unsigned 64-bit value needs.
constexpr qsizetype LongestHexText = 17;

// Only uppercase letters are tested here, which relies on the caller having uppercased the text.
std::optional<int> DigitValue(QChar c, int base) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (base == 16 && c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return std::nullopt;
}

}  // namespace

qint64 Id64FromText(const QString& text, qint64 fallback) {
    const QString upper = text.trimmed().toUpper();
    if (upper.isEmpty() || upper.startsWith(QLatin1Char('-'))) return fallback;
    const bool hex = upper.startsWith(QLatin1Char('$'));
    // This length check limits the hex digits to 16; decimal text relies on the overflow checks in
    // the loop instead.
    if (hex && upper.size() > LongestHexText) return fallback;
    const QStringView digits = QStringView(upper).mid(hex ? 1 : 0);
    if (digits.isEmpty()) return fallback;
    const int base = hex ? 16 : 10;
    quint64 value = 0;
    for (const QChar c : digits) {
        const std::optional<int> digit = DigitValue(c, base);
        if (!digit) return fallback;
        quint64 next = 0;
        // Both the multiply and the add are checked, so "18446744073709551616" gives the fallback.
        // For "$FF" the loop runs 15 then 255.
        if (qMulOverflow(value, quint64(base), &next) || qAddOverflow(next, quint64(*digit), &next))
            return fallback;
        value = next;
    }
    return qint64(value);
}
