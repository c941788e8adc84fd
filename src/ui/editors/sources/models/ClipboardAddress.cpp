/*
 * Narrows clipboard text down to a single-line web address.
 */
#include "ClipboardAddress.h"

#include "LinkMarkup.h"

QString ClipboardAddress(const QString& clipboard) {
    const QString text = clipboard.trimmed();
    // Trimming comes first, so only an inner line break rejects the text.
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) return {};
    return IsWebAddress(text) ? text : QString();
}
