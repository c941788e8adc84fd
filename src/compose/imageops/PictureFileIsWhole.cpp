#include "PictureFileIsWhole.h"

#include <QtEndian>

#include <cstdlib>

namespace {

constexpr qsizetype BmpFileHeaderBytes = 14;
constexpr qsizetype BmpCoreHeaderBytes = 12;  // OS/2's header, with 16-bit sides
constexpr quint32 BmpUncompressed = 0;
constexpr quint32 BmpBitFields = 3;
constexpr quint32 BmpAlphaBitFields = 6;
constexpr qsizetype GifScreenEnd = 13;  // signature and logical screen descriptor
constexpr char GifExtension = 0x21;
constexpr char GifImage = 0x2C;
constexpr qsizetype GifImageDescriptorBytes = 9;

quint32 Le32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}
quint16 Le16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}

bool BmpIsWhole(QByteArrayView bytes) {
    if (bytes.size() < BmpFileHeaderBytes + BmpCoreHeaderBytes) return true;
    const qint64 dataStart = Le32(bytes, 10);
    const quint32 infoBytes = Le32(bytes, 14);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    quint32 compression = BmpUncompressed;
    qint64 imageBytes = 0;
    if (infoBytes == BmpCoreHeaderBytes) {
        width = Le16(bytes, 18);
        height = Le16(bytes, 20);
        bitsPerPixel = Le16(bytes, 24);
    } else {
        if (bytes.size() < BmpFileHeaderBytes + 24) return true;
        width = qint32(Le32(bytes, 18));
        height = qint32(Le32(bytes, 22));  // negative for rows stored top down
        bitsPerPixel = Le16(bytes, 28);
        compression = Le32(bytes, 30);
        imageBytes = Le32(bytes, 34);
    }
    const qint64 available = bytes.size() - dataStart;
    if (available < 0) return false;
    const bool uncompressed = compression == BmpUncompressed || compression == BmpBitFields ||
                              compression == BmpAlphaBitFields;
    if (!uncompressed) return available >= imageBytes;
    // Rows times row bytes can overflow; the rows that fit cannot.
    const qint64 rowBytes = (std::llabs(width) * bitsPerPixel + 31) / 32 * 4;
    return rowBytes == 0 || std::llabs(height) <= available / rowBytes;
}

// Steps over a colour table when the flags announce one.
qsizetype AfterColourTable(quint8 flags, qsizetype at) {
    return flags & 0x80 ? at + 3 * (qsizetype(2) << (flags & 7)) : at;
}

// Steps over sub-blocks up to and past their empty terminator; -1 when the bytes end first.
qsizetype AfterSubBlocks(QByteArrayView bytes, qsizetype at) {
    while (at < bytes.size()) {
        const quint8 length = quint8(bytes[at++]);
        if (length == 0) return at;
        at += length;
    }
    return -1;
}

bool GifIsWhole(QByteArrayView bytes) {
    if (bytes.size() < GifScreenEnd) return false;
    qsizetype at = AfterColourTable(quint8(bytes[10]), GifScreenEnd);
    while (at >= 0 && at < bytes.size()) {
        const char block = bytes[at++];
        if (block == GifExtension) {
            at = AfterSubBlocks(bytes, at + 1);  // past the extension's label
        } else if (block == GifImage) {
            if (at + GifImageDescriptorBytes >= bytes.size()) return false;
            at = AfterColourTable(quint8(bytes[at + 8]), at + GifImageDescriptorBytes);
            return AfterSubBlocks(bytes, at + 1) >= 0;  // past the LZW code size
        } else {
            return true;  // the trailer or a stray byte: the reader decides
        }
    }
    return false;
}

}  // namespace

bool PictureFileIsWhole(QByteArrayView bytes) {
    if (bytes.startsWith("BM")) return BmpIsWhole(bytes);
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return GifIsWhole(bytes);
    return true;
}
