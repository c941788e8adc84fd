/*
 * Converts settings text forms to and from their in-memory forms: comma lists, six-digit hex
 * colours, fresh identifiers and the Frames key of a frame set. Each function stands alone, with
 * no shared state.
 */
#include "Encodings.h"

#include <QUuid>

QStringList SplitCommaList(const QString& text) {
    // QString::split on an empty text would give one empty item, not the empty list.
    if (text.isEmpty()) return {};
    return text.split(QLatin1Char(','));
}

QString JoinCommaList(const QStringList& items) { return items.join(QLatin1Char(',')); }

quint32 ColorFromHex(const QString& rrggbb) {
    bool ok = false;
    const quint32 rgb = rrggbb.toUInt(&ok, 16);
    if (!ok || rrggbb.size() != 6) return 0;
    const quint32 red = (rgb >> 16) & 0xff, green = (rgb >> 8) & 0xff, blue = rgb & 0xff;
    // For example, "FF8000" gives red 0xFF, green 0x80 and blue 0, so the result is 0x0080FF.
    return red | (green << 8) | (blue << 16);
}

QString NewIdentifier(bool withBraces) {
    const QUuid::StringFormat format = withBraces ? QUuid::WithBraces : QUuid::WithoutBraces;
    return QUuid::createUuid().toString(format).toUpper();
}

QString FramesKeyOfSet(int frameSet) {
    switch (frameSet) {
        case 0: return QStringLiteral("DesktopBackground\\Frames");
        case 1: return QStringLiteral("ScreenSaver\\Frames");
        case 2:
        case 3: return QStringLiteral("LogonScreen\\Frames");
        default: return {};
    }
}
