/*
 * Names downloaded pictures by the MD5 of their addresses and finds them in a folder by trying a
 * fixed list of extensions. FindCachedPicture and PictureIsCached walk the same list, so a change
 * to it changes both lookups.
 */
#include "PictureCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// Tried in this order, so when both name.jpg and name.png exist, the .jpg is the one found.
const char* const PictureExtensions[] = {".jpg", ".png", ".jpeg", ".gif", ".bmp"};
}

QString MD5Name(const QString& address) {
    // One character above U+00FF switches the whole address to UTF-8, so an address differing only
    // in that character hashes from different bytes.
    const bool eightBit =
        std::all_of(address.cbegin(), address.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    const QByteArray bytes = eightBit ? address.toLatin1() : address.toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

QString FindCachedPicture(const QString& baseName, const QString& folder, bool nameOnly) {
    const QDir dir(folder);
    for (const char* extension : PictureExtensions) {
        const QString name = baseName + QLatin1String(extension);
        const QFileInfo file(dir.filePath(name));
        // The size test comes after isFile, so a folder that has the picture's name is passed over
        // too.
        if (file.isFile() && file.size() > 0) return nameOnly ? name : file.filePath();
    }
    return {};
}

bool PictureIsCached(const QString& baseName, const QString& folder) {
    const QDir dir(folder);
    for (const char* extension : PictureExtensions)
        if (QFileInfo::exists(dir.filePath(baseName + QLatin1String(extension)))) return true;
    return false;
}
