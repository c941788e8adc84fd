/*
 * Identifies a picture by matching its first bytes against a small table and, when asked, confirms
 * the match by decoding it with a QImageReader restricted to that one format.
 */
#include "ImageFormat.h"

#include <QBuffer>
#include <QImageReader>

namespace {

struct Signature {
    QByteArrayView leadingBytes;
    const char* extension;
    const char* readerFormat;
};

constexpr Signature Signatures[] = {
    {"\xFF\xD8", ".jpg", "jpeg"},
    {"\x89PNG\r\n\x1A\n", ".png", "png"},
    {"GIF", ".gif", "gif"},
    {"BM", ".bmp", "bmp"},
};

// Anything shorter than this is rejected before any table lookup or decoding.
constexpr qsizetype ShortestPicture = 9;

// The reader works on an in-memory buffer, so the whole picture is decoded just to test it.
bool DecodesAs(const QByteArray& picture, const char* readerFormat) {
    QBuffer buffer;
    buffer.setData(picture);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, readerFormat);
    reader.setAutoDetectImageFormat(false);  // only the kind that the extension will name
    return !reader.read().isNull();
}

}  // namespace

QString SniffImageExtension(const QByteArray& picture, ImageCheck check) {
    if (picture.size() < ShortestPicture) return {};
    // The first matching entry decides the result: if that entry fails to decode, the function
    // returns empty without trying any later entry.
    for (const Signature& signature : Signatures) {
        if (!picture.startsWith(signature.leadingBytes)) continue;
        if (check == ImageCheck::Decodable && !DecodesAs(picture, signature.readerFormat))
            return {};
        return QString::fromLatin1(signature.extension);
    }
    return {};
}
