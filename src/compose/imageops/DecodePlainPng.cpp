#include "DecodePlainPng.h"

#include "DecodeLimits.h"

#include <QRgb>
#include <QtEndian>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <libdeflate.h>

namespace {

constexpr uchar Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr quint32 MaxSide = 1u << 20;
// The inflated rows are held whole besides the picture: larger ones go to libpng row by row.
constexpr qint64 MaxInflatedBytes = qint64(64) << 20;

constexpr quint32 Tag(const char (&name)[5]) {
    return quint32(uchar(name[0])) << 24 | quint32(uchar(name[1])) << 16 |
           quint32(uchar(name[2])) << 8 | quint32(uchar(name[3]));
}

// A chunk whose type begins with a capital letter: a decoder must understand it.
bool Critical(quint32 type) {
    return (type & 0x20000000u) == 0;
}

struct Chunk {
    quint32 type = 0;
    QByteArrayView data;
};

// The chunk at offset, which then moves past it; false when it is cut short or its CRC is wrong.
bool ReadChunk(QByteArrayView bytes, qsizetype& offset, Chunk& chunk) {
    if (bytes.size() - offset < 12) return false;
    const char* at = bytes.data() + offset;
    const quint32 length = qFromBigEndian<quint32>(at);
    if (length > quint64(bytes.size() - offset - 12)) return false;
    const quint32 crc = qFromBigEndian<quint32>(at + 8 + length);
    if (libdeflate_crc32(0, at + 4, std::size_t(length) + 4) != crc) return false;
    chunk.type = qFromBigEndian<quint32>(at + 4);
    chunk.data = QByteArrayView(at + 8, qsizetype(length));
    offset += 12 + qsizetype(length);
    return true;
}

// The neighbour nearest to left + up - upLeft, left first, then up; written without branches,
// which noisy rows would mispredict half the time.
inline uchar Paeth(int left, int up, int upLeft) {
    const int toLeft = std::abs(up - upLeft);
    const int toUp = std::abs(left - upLeft);
    const int toUpLeft = std::abs(left + up - 2 * upLeft);
    const int upOrUpLeft = toUp <= toUpLeft ? up : upLeft;
    return uchar(toLeft <= toUp && toLeft <= toUpLeft ? left : upOrUpLeft);
}

// Undoes the row's filter in place, given the row above as it was unfiltered (zeros above the
// first); false for a filter type that does not exist. Step is the bytes of a pixel; the pixel
// to the left is kept at hand rather than read back from the row just written.
template <int Step>
bool Unfilter(uchar* row, const uchar* above, int filter, qsizetype length) {
    std::array<int, Step> left{}, upLeft{};
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (qsizetype i = 0; i < length; i += Step)
#pragma GCC unroll 4
                for (int c = 0; c < Step; ++c)
                    row[i + c] = uchar(left[c] = (row[i + c] + left[c]) & 0xFF);
            return true;
        case 2:
            for (qsizetype i = 0; i < length; ++i) row[i] = uchar(row[i] + above[i]);
            return true;
        case 3:
            for (qsizetype i = 0; i < length; i += Step)
#pragma GCC unroll 4
                for (int c = 0; c < Step; ++c)
                    row[i + c] =
                        uchar(left[c] = (row[i + c] + (left[c] + above[i + c]) / 2) & 0xFF);
            return true;
        case 4:
            for (qsizetype i = 0; i < length; i += Step)
#pragma GCC unroll 4
                for (int c = 0; c < Step; ++c) {
                    const int up = above[i + c];
                    row[i + c] =
                        uchar(left[c] = (row[i + c] + Paeth(left[c], up, upLeft[c])) & 0xFF);
                    upLeft[c] = up;
                }
            return true;
        default:
            return false;
    }
}

struct Header {
    quint32 width = 0, height = 0;
    int channels = 0;  // 3: RGB, 4: RGBA
};

std::optional<Header> ReadHeader(const Chunk& chunk) {
    if (chunk.type != Tag("IHDR") || chunk.data.size() != 13) return std::nullopt;
    const auto* fields = reinterpret_cast<const uchar*>(chunk.data.data());
    Header header{qFromBigEndian<quint32>(fields), qFromBigEndian<quint32>(fields + 4), 0};
    const int depth = fields[8], colour = fields[9];
    const bool plain = depth == 8 && (colour == 2 || colour == 6) && fields[10] == 0 &&
                       fields[11] == 0 && fields[12] == 0;
    if (!plain || header.width == 0 || header.height == 0 || header.width > MaxSide ||
        header.height > MaxSide || qint64(header.width) * header.height > MaxDecodedPixels)
        return std::nullopt;
    header.channels = colour == 6 ? 4 : 3;
    return header;
}

// The image data: the IDAT chunks after the header, which follow one another; only chunks that
// change nothing for these files may come before them.
std::optional<QByteArray> ImageData(QByteArrayView bytes, qsizetype offset) {
    QByteArray data;
    Chunk chunk;
    bool inData = false;
    while (ReadChunk(bytes, offset, chunk)) {
        if (chunk.type == Tag("IDAT")) {
            data.append(chunk.data);
            inData = true;
        } else if (inData) {
            return data;
        } else if (chunk.type == Tag("tRNS") ||
                   (Critical(chunk.type) && chunk.type != Tag("PLTE"))) {
            return std::nullopt;
        }
    }
    return std::nullopt;  // cut short, a wrong CRC, or no chunk after the image data
}

}  // namespace

std::optional<QImage> DecodePlainPng(QByteArrayView bytes) {
    if (bytes.size() < 8 || std::memcmp(bytes.data(), Signature, sizeof Signature) != 0)
        return std::nullopt;
    qsizetype offset = 8;
    Chunk chunk;
    if (!ReadChunk(bytes, offset, chunk)) return std::nullopt;
    const std::optional<Header> header = ReadHeader(chunk);
    if (!header) return std::nullopt;
    const qsizetype rowBytes = qsizetype(header->width) * header->channels;
    const qint64 inflatedBytes = qint64(rowBytes + 1) * header->height;
    if (inflatedBytes > MaxInflatedBytes) return std::nullopt;
    const std::optional<QByteArray> data = ImageData(bytes, offset);
    if (!data) return std::nullopt;

    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return std::nullopt;
    // Every byte is written by the inflater before it is read.
    const auto rows = std::make_unique_for_overwrite<uchar[]>(std::size_t(inflatedBytes));
    // Without a count of bytes out, anything but exactly the picture's rows fails.
    if (libdeflate_zlib_decompress(inflater.get(), data->constData(), std::size_t(data->size()),
                                   rows.get(), std::size_t(inflatedBytes),
                                   nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;

    // Straight alpha as it comes, made premultiplied at the end as libpng's path does; opaque
    // pixels are premultiplied already.
    QImage image(
        int(header->width), int(header->height),
        header->channels == 4 ? QImage::Format_ARGB32 : QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    const std::vector<uchar> zeros(std::size_t(rowBytes), 0);
    const uchar* above = zeros.data();
    for (int y = 0; y < image.height(); ++y) {
        uchar* row = rows.get() + std::size_t(y) * std::size_t(rowBytes + 1);
        const bool unfiltered = header->channels == 4
                                    ? Unfilter<4>(row + 1, above, row[0], rowBytes)
                                    : Unfilter<3>(row + 1, above, row[0], rowBytes);
        if (!unfiltered) return std::nullopt;
        above = row + 1;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* pixel = above;
        if (header->channels == 4) {
            for (int x = 0; x < image.width(); ++x, pixel += 4)
                out[x] = qRgba(pixel[0], pixel[1], pixel[2], pixel[3]);
        } else {
            for (int x = 0; x < image.width(); ++x, pixel += 3)
                out[x] = qRgb(pixel[0], pixel[1], pixel[2]);
        }
    }
    if (header->channels == 4) image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}
