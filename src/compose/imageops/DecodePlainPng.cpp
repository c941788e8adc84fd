#include "DecodePlainPng.h"

#include "DecodeLimits.h"
#include "PixelBuffers.h"

#include <QList>
#include <QRgb>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <libdeflate.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
inline __m128i LoadPixel(const uchar* bytes) {
    int pixel;
    std::memcpy(&pixel, bytes, sizeof pixel);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(pixel), _mm_setzero_si128());
}

inline __m128i Absolute(__m128i value) {
    return _mm_max_epi16(value, _mm_sub_epi16(_mm_setzero_si128(), value));
}

// Paeth() for all bytes of a pixel at once, one 16-bit lane each: the chain from one pixel to the
// next is then a few vector steps instead of a pixel's worth of scalar ones. Four bytes are loaded
// and stored for a pixel of three, the fourth put back as it was; the last pixel of such a row
// goes through Paeth(), as its fourth byte would lie past the row.
template <int Step>
void UnfilterPaeth(uchar* row, const uchar* above, qsizetype length) {
    static_assert(Step == 3 || Step == 4);
    const __m128i lowBytes = _mm_set1_epi16(0xFF);
    const __m128i kept = Step == 4 ? _mm_setzero_si128() : _mm_set_epi16(0, 0, 0, 0, -1, 0, 0, 0);
    __m128i left = _mm_setzero_si128(), upLeft = _mm_setzero_si128();
    const qsizetype vectorEnd = Step == 4 ? length : length - Step;
    qsizetype i = 0;
    for (; i < vectorEnd; i += Step) {
        const __m128i up = LoadPixel(above + i);
        const __m128i filtered = LoadPixel(row + i);
        const __m128i fromUp = _mm_sub_epi16(up, upLeft);
        const __m128i fromLeft = _mm_sub_epi16(left, upLeft);
        const __m128i toLeft = Absolute(fromUp);
        const __m128i toUp = Absolute(fromLeft);
        const __m128i toUpLeft = Absolute(_mm_add_epi16(fromUp, fromLeft));
        const __m128i notUp = _mm_cmpgt_epi16(toUp, toUpLeft);
        const __m128i upOrUpLeft =
            _mm_or_si128(_mm_andnot_si128(notUp, up), _mm_and_si128(notUp, upLeft));
        const __m128i notLeft =
            _mm_or_si128(_mm_cmpgt_epi16(toLeft, toUp), _mm_cmpgt_epi16(toLeft, toUpLeft));
        const __m128i nearest =
            _mm_or_si128(_mm_andnot_si128(notLeft, left), _mm_and_si128(notLeft, upOrUpLeft));
        left = _mm_and_si128(_mm_add_epi16(filtered, nearest), lowBytes);
        upLeft = up;
        const __m128i out =
            _mm_or_si128(_mm_andnot_si128(kept, left), _mm_and_si128(kept, filtered));
        const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(out, out));
        std::memcpy(row + i, &bytes, sizeof bytes);
    }
    for (; i < length; ++i) {
        const uchar leftByte = i >= Step ? row[i - Step] : 0;
        const uchar upLeftByte = i >= Step ? above[i - Step] : 0;
        row[i] = uchar(row[i] + Paeth(leftByte, above[i], upLeftByte));
    }
}
#endif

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
#if defined(__SSE2__)
            if constexpr (Step >= 3) {
                UnfilterPaeth<Step>(row, above, length);
                return true;
            }
#endif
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
    int channels = 0;  // 1: a palette index, 3: RGB, 4: RGBA
};

constexpr int PaletteColour = 3;

std::optional<Header> ReadHeader(const Chunk& chunk) {
    if (chunk.type != Tag("IHDR") || chunk.data.size() != 13) return std::nullopt;
    const auto* fields = reinterpret_cast<const uchar*>(chunk.data.data());
    Header header{qFromBigEndian<quint32>(fields), qFromBigEndian<quint32>(fields + 4), 0};
    const int depth = fields[8], colour = fields[9];
    const bool plain = depth == 8 && (colour == 2 || colour == PaletteColour || colour == 6) &&
                       fields[10] == 0 && fields[11] == 0 && fields[12] == 0;
    if (!plain || header.width == 0 || header.height == 0 || header.width > MaxSide ||
        header.height > MaxSide || qint64(header.width) * header.height > MaxDecodedPixels)
        return std::nullopt;
    header.channels = colour == 6 ? 4 : colour == PaletteColour ? 1 : 3;
    return header;
}

// What the decoder reads of the chunks: the image data (the IDAT chunks, which follow one another)
// and, for a palette picture, its colours (PLTE, three bytes an entry) and their alphas (tRNS, one
// byte an entry; the entries after them are opaque).
struct Contents {
    QList<QByteArrayView> data;
    QByteArrayView palette;
    QByteArrayView alphas;
};

constexpr int MaxPaletteEntries = 256;

// The chunks after the header; only chunks that change nothing for these files may come before
// the image data besides a palette picture's PLTE and tRNS.
std::optional<Contents> ReadContents(QByteArrayView bytes, qsizetype offset, bool indexed) {
    Contents contents;
    Chunk chunk;
    bool inData = false;
    while (ReadChunk(bytes, offset, chunk)) {
        if (chunk.type == Tag("IDAT")) {
            contents.data.append(chunk.data);  // where it lies in the file
            inData = true;
        } else if (inData) {
            if (indexed && contents.palette.isEmpty()) return std::nullopt;
            return contents;
        } else if (indexed && chunk.type == Tag("PLTE")) {
            const qsizetype size = chunk.data.size();
            if (!contents.palette.isEmpty() || size == 0 || size % 3 != 0 ||
                size > 3 * MaxPaletteEntries)
                return std::nullopt;
            contents.palette = chunk.data;
        } else if (indexed && chunk.type == Tag("tRNS")) {
            if (contents.palette.isEmpty() || !contents.alphas.isEmpty() ||
                chunk.data.size() > contents.palette.size() / 3)
                return std::nullopt;
            contents.alphas = chunk.data;
        } else if (chunk.type == Tag("tRNS") ||
                   (Critical(chunk.type) && chunk.type != Tag("PLTE"))) {
            return std::nullopt;
        }
    }
    return std::nullopt;  // cut short, a wrong CRC, or no chunk after the image data
}

// The palette as premultiplied pixels, through the conversion the other pictures' pixels take, so
// that a palette picture gets the very pixels of the same picture in RGBA.
std::array<QRgb, MaxPaletteEntries> PremultipliedPalette(const Contents& contents) {
    const auto* colours = reinterpret_cast<const uchar*>(contents.palette.data());
    const auto* alphas = reinterpret_cast<const uchar*>(contents.alphas.data());
    const int count = int(contents.palette.size() / 3);
    QImage straight(count, 1, QImage::Format_ARGB32);
    auto* entries = reinterpret_cast<QRgb*>(straight.scanLine(0));
    for (int i = 0; i < count; ++i)
        entries[i] = qRgba(colours[3 * i], colours[3 * i + 1], colours[3 * i + 2],
                           i < contents.alphas.size() ? alphas[i] : 255);
    straight.convertTo(QImage::Format_ARGB32_Premultiplied);
    std::array<QRgb, MaxPaletteEntries> palette{};
    std::memcpy(palette.data(), straight.constScanLine(0), std::size_t(count) * sizeof(QRgb));
    return palette;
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
    const bool indexed = header->channels == 1;
    const std::optional<Contents> contents = ReadContents(bytes, offset, indexed);
    if (!contents) return std::nullopt;
    // A single chunk of image data is inflated where it lies; several are joined first.
    QByteArrayView data = contents->data.first();
    std::optional<PooledBytes> joined;
    if (contents->data.size() > 1) {
        qsizetype dataBytes = 0;
        for (const QByteArrayView part : contents->data) dataBytes += part.size();
        joined.emplace(std::size_t(dataBytes));
        if (!joined->Data()) return std::nullopt;
        uchar* end = joined->Data();
        for (const QByteArrayView part : contents->data)
            end = std::copy(part.begin(), part.end(), end);
        data = QByteArrayView(joined->Data(), dataBytes);
    }

    const std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return std::nullopt;
    // Every byte is written by the inflater before it is read.
    const PooledBytes inflated{std::size_t(inflatedBytes)};
    uchar* const rows = inflated.Data();
    if (!rows) return std::nullopt;
    // Without a count of bytes out, anything but exactly the picture's rows fails.
    if (libdeflate_zlib_decompress(inflater.get(), data.constData(), std::size_t(data.size()), rows,
                                   std::size_t(inflatedBytes), nullptr) != LIBDEFLATE_SUCCESS)
        return std::nullopt;

    // Straight alpha as it comes, made premultiplied at the end as libpng's path does, in place:
    // Qt converts a picture on a pooled buffer into a new one, so that one has a buffer of its
    // own. Opaque pixels and the palette are premultiplied already.
    const QSize size(int(header->width), int(header->height));
    QImage image = header->channels == 4 ? QImage(size, QImage::Format_ARGB32)
                                         : PooledImage(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return std::nullopt;
    const std::array<QRgb, MaxPaletteEntries> palette =
        indexed ? PremultipliedPalette(*contents) : std::array<QRgb, MaxPaletteEntries>{};
    const int paletteEntries = int(contents->palette.size() / 3);
    const std::vector<uchar> zeros(std::size_t(rowBytes), 0);
    const uchar* above = zeros.data();
    const int width = int(header->width);
    for (int y = 0; y < int(header->height); ++y) {
        uchar* row = rows + std::size_t(y) * std::size_t(rowBytes + 1);
        bool unfiltered = false;
        switch (header->channels) {
            case 1:
                unfiltered = Unfilter<1>(row + 1, above, row[0], rowBytes);
                break;
            case 3:
                unfiltered = Unfilter<3>(row + 1, above, row[0], rowBytes);
                break;
            default:
                unfiltered = Unfilter<4>(row + 1, above, row[0], rowBytes);
        }
        if (!unfiltered) return std::nullopt;
        above = row + 1;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        const uchar* pixel = above;
        if (header->channels == 4) {
            for (int x = 0; x < width; ++x, pixel += 4)
                out[x] = qRgba(pixel[0], pixel[1], pixel[2], pixel[3]);
        } else if (header->channels == 3) {
            for (int x = 0; x < width; ++x, pixel += 3) out[x] = qRgb(pixel[0], pixel[1], pixel[2]);
        } else {
            // An index past the palette is libpng's to judge.
            if (*std::max_element(pixel, pixel + rowBytes) >= paletteEntries) return std::nullopt;
            for (int x = 0; x < width; ++x) out[x] = palette[pixel[x]];
        }
    }
    if (header->channels == 4) image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}
