// The quick decoder of plain PNGs against libpng, for every filter type, and the files it leaves
// to libpng.
#include "DecodePlainPng.h"
#include "DecodePng.h"
#include "TestImageFiles.h"

#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

namespace {

// The offset of the first chunk of the type.
qsizetype ChunkOffset(const QByteArray& png, const char* type) {
    return png.indexOf(type) - 4;
}

// The PNG with another height in its header (and the header's CRC made right), so that its image
// data is too short or too long.
QByteArray WithHeight(QByteArray png, quint32 height) {
    const qsizetype header = ChunkOffset(png, "IHDR");
    qToBigEndian<quint32>(height, png.data() + header + 12);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.constData() + header + 4);
    qToBigEndian<quint32>(quint32(crc32(0, typeAndData, 4 + 13)), png.data() + header + 8 + 13);
    return png;
}

// A palette of every index, translucent in its first half when asked (so that tRNS stops
// halfway and the rest is opaque).
QList<QRgb> FullPalette(bool translucent) {
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgba(i, 255 - i, (i * 7) % 256, translucent && i < 128 ? i * 2 : 255));
    return palette;
}

}  // namespace

TEST(DecodePlainPng, EveryFilterGivesLibpngsPixels) {
    const struct {
        const char* what;
        int filters;
    } filters[] = {{"none", PNG_FILTER_NONE},   {"sub", PNG_FILTER_SUB},
                   {"up", PNG_FILTER_UP},       {"average", PNG_FILTER_AVG},
                   {"Paeth", PNG_FILTER_PAETH}, {"libpng's choice", PNG_ALL_FILTERS}};
    const struct {
        const char* what;
        int colorType;
        QList<QRgb> palette;
    } kinds[] = {{"RGB", PNG_COLOR_TYPE_RGB, {}},
                 {"RGBA", PNG_COLOR_TYPE_RGB_ALPHA, {}},
                 {"an opaque palette", PNG_COLOR_TYPE_PALETTE, FullPalette(false)},
                 {"a translucent palette", PNG_COLOR_TYPE_PALETTE, FullPalette(true)}};
    for (const auto& kind : kinds) {
        for (const auto& f : filters) {
            SCOPED_TRACE(std::string(kind.what) + ", " + f.what);
            const QByteArray png =
                EncodeNoisyPng(QSize(37, 23), {kind.colorType, 8, false, kind.palette, f.filters});
            const std::optional<QImage> plain = DecodePlainPng(png);
            ASSERT_TRUE(plain.has_value());
            EXPECT_EQ(plain->format(), QImage::Format_ARGB32_Premultiplied);
            EXPECT_EQ(*plain, DecodePngWithLibpng(png));
        }
    }
}

TEST(DecodePlainPng, AnythingOutOfTheOrdinaryIsLeftToLibpng) {
    const QByteArray rgb = EncodeNoisyPng(QSize(40, 30), {PNG_COLOR_TYPE_RGB, 8});
    QByteArray wrongCrc = rgb;
    wrongCrc[ChunkOffset(rgb, "IDAT") + 10] = char(wrongCrc[ChunkOffset(rgb, "IDAT") + 10] ^ 1);
    const QByteArray cutInData = rgb.left(ChunkOffset(rgb, "IDAT") + 40);
    const struct {
        const char* what;
        QByteArray png;
        bool libpngReadsIt;
    } cases[] = {
        {"16 bits a sample", EncodeNoisyPng(QSize(20, 10), {PNG_COLOR_TYPE_RGB, 16}), true},
        {"interlaced", EncodeNoisyPng(QSize(20, 10), {PNG_COLOR_TYPE_RGB, 8, true}), true},
        {"a palette of 4 bits a pixel",
         EncodePng(QSize(8, 8), {PNG_COLOR_TYPE_PALETTE, 4, false, {0xFF102030, 0xFF405060}},
                   {{{0}, {1}, {1}, {0}}}),
         true},
        {"an index past the palette",
         EncodePng(QSize(8, 8), {PNG_COLOR_TYPE_PALETTE, 8, false, {0xFF102030, 0xFF405060}},
                   {{{0}, {1}, {2}, {0}}}),
         true},
        {"grey", EncodePng(QSize(8, 8), {PNG_COLOR_TYPE_GRAY, 8}, {{{0}, {90}, {180}, {255}}}),
         true},
        {"a wrong CRC in the image data", wrongCrc, false},
        {"cut short in the image data", cutInData, false},
        {"image data one row short", WithHeight(rgb, 31), false},
        {"image data one row too long", WithHeight(rgb, 29), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.png.isEmpty());
        EXPECT_FALSE(DecodePlainPng(c.png).has_value());
        EXPECT_EQ(!DecodePng(c.png).isNull(), c.libpngReadsIt);
    }
}
