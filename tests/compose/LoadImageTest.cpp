/*
 * Drives LoadImage over files written into a per-test temporary folder. The files cover JPEGs with
 * each EXIF orientation, sizes brought to a limit by the JPEG decoder's eighths scaling and a
 * final resize, JPEG and PNG colour layouts, GIFs, JPEGs that warn but are whole, broken files,
 * and loads on many threads. Each file is built in memory by the TestPictures and TestImageFiles
 * helpers, saved with Write, and then loaded. Results are checked by size and by the raw
 * premultiplied pixel at the centre of each quarter. The Quadrants constants say which stored
 * quarter shows where after each orientation.
 */
#include "QtPrinters.h"
#include "TestImageFiles.h"
#include "TestPictures.h"
#include "imageops/DecodeJpeg.h"
#include "imageops/LoadImage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <png.h>
#include <atomic>
#include <thread>
#include <vector>

namespace {

constexpr SizeLimitMode Fit = SizeLimitMode::Fit;
constexpr SizeLimitMode Cover = SizeLimitMode::Cover;

// JPEG's colour error at the centre of a solid quarter; lossless formats get 1 for rounding.
constexpr int JpegTolerance = 12;
constexpr int ExactTolerance = 1;

// The stored quarters as each EXIF orientation shows them.
constexpr QRgb R = StoredQuadrants.topLeft;
constexpr QRgb G = StoredQuadrants.topRight;
constexpr QRgb B = StoredQuadrants.bottomLeft;
constexpr QRgb W = StoredQuadrants.bottomRight;
// Each list reads top-left, top-right, bottom-left, bottom-right. Turned90, for example, puts the
// stored bottom-left quarter B at the top left, as a clockwise quarter turn does.
constexpr Quadrants Upright{R, G, B, W};
constexpr Quadrants MirroredHorizontally{G, R, W, B};
constexpr Quadrants Turned180{W, B, G, R};
constexpr Quadrants MirroredVertically{B, W, R, G};
// Transposing mirrors across the main diagonal, so the top-right and bottom-left quarters trade
// places and the width and height swap.
constexpr Quadrants Transposed{R, B, G, W};
constexpr Quadrants Turned90{B, R, W, G};
// Transversing mirrors across the other diagonal, so the top-left and bottom-right quarters trade
// places.
constexpr Quadrants Transversed{W, G, B, R};
constexpr Quadrants Turned270{G, W, R, B};

// Each test gets a fresh folder that QTemporaryDir removes when the fixture ends. Write truncates
// an existing file, so loops can reuse one name for every case.
class LoadImageTest : public testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        // EXPECT is used rather than ASSERT because ASSERT cannot return from a function with a
        // value. A failed write is reported, and the path is still returned.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QTemporaryDir m_folder;
};

// Always eight digits with leading zeros, so alpha shows: 0x0000ff00 prints as 0000ff00.
QString Hex(QRgb pixel) {
    return QString::number(pixel, 16).rightJustified(8, QLatin1Char('0'));
}

// The raw premultiplied pixel at the centre of each quarter, each channel within the tolerance.
void ExpectQuadrants(const QImage& image, const Quadrants& expected, int tolerance) {
    // Stops for any other format, because the scan line below is read as 32-bit QRgb values.
    ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    const int w = image.width();
    const int h = image.height();
    // Quarter points of the image. For 64x48 they are (16,12), (48,12), (16,36) and (48,36), away
    // from the edges between quarters.
    const QPoint centres[4] = {
        {w / 4, h / 4}, {3 * w / 4, h / 4}, {w / 4, 3 * h / 4}, {3 * w / 4, 3 * h / 4}};
    const QRgb wanted[4] = {expected.topLeft, expected.topRight, expected.bottomLeft,
                            expected.bottomRight};
    for (int i = 0; i < 4; ++i) {
        // The value is read straight from the scan line, so expectations are written in
        // premultiplied form.
        const QRgb got =
            reinterpret_cast<const QRgb*>(image.constScanLine(centres[i].y()))[centres[i].x()];
        const bool near = std::abs(qAlpha(got) - qAlpha(wanted[i])) <= tolerance &&
                          std::abs(qRed(got) - qRed(wanted[i])) <= tolerance &&
                          std::abs(qGreen(got) - qGreen(wanted[i])) <= tolerance &&
                          std::abs(qBlue(got) - qBlue(wanted[i])) <= tolerance;
        EXPECT_TRUE(near) << "quarter " << i << ": got " << Hex(got).toStdString() << ", wanted "
                          << Hex(wanted[i]).toStdString();
    }
}

// Qt's JPEG writer gives a file with no EXIF, which the tests then extend with APP1 segments.
QByteArray StoredJpeg(const QSize& size) {
    return EncodeWithQt(QuadrantPicture(size), "JPEG");
}

// The app1Payloads are inserted as APP1 segments in list order. swapsSides tells whether the
// upright width and height are the stored ones swapped.
struct OrientationCase {
    const char* name;
    QList<QByteArray> app1Payloads;
    Quadrants shown;
    bool swapsSides;
};

TEST_F(LoadImageTest, TurnsJpegsUprightByTheirExifOrientation) {
    const QSize stored(64, 48);
    const QByteArray jpeg = StoredJpeg(stored);
    // The explicit length keeps the embedded NUL after the namespace, which a plain C string would
    // stop at. This non-EXIF APP1 comes before the orientation and must be passed over.
    const QByteArray xmp("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>", 42);
    const OrientationCase cases[] = {
        {"no EXIF", {}, Upright, false},
        {"1 Intel", {OrientationPayload(false, 1)}, Upright, false},
        {"2 Motorola", {OrientationPayload(true, 2)}, MirroredHorizontally, false},
        {"3 Intel", {OrientationPayload(false, 3)}, Turned180, false},
        {"3 Motorola", {OrientationPayload(true, 3)}, Turned180, false},
        {"4 Motorola", {OrientationPayload(true, 4)}, MirroredVertically, false},
        {"5 Intel", {OrientationPayload(false, 5)}, Transposed, true},
        {"6 Intel", {OrientationPayload(false, 6)}, Turned90, true},
        {"6 Motorola", {OrientationPayload(true, 6)}, Turned90, true},
        {"7 Intel", {OrientationPayload(false, 7)}, Transversed, true},
        {"8 Intel", {OrientationPayload(false, 8)}, Turned270, true},
        {"8 Motorola", {OrientationPayload(true, 8)}, Turned270, true},
        {"6 after other tags",
         {ExifPayload(false, {{0x010F, AsciiType, 6, 0x40},
                              {0x0110, AsciiType, 8, 0x48},
                              {OrientationTag, ShortType, 1, 6}})},
         Turned90,
         true},
        {"8 behind an XMP segment", {xmp, OrientationPayload(true, 8)}, Turned270, true},
    };
    struct Limit {
        SizeLimit limit;
        QSize upright;
    };
    // Upright sizes for the 64x48 picture: no limit keeps it, Fit 32 gives 32x24, and Cover 12
    // sets the shorter side to 12 and the other to 16. Turned cases expect these transposed.
    const Limit limits[] = {{{0, Fit}, {64, 48}}, {{32, Fit}, {32, 24}}, {{12, Cover}, {16, 12}}};
    for (const OrientationCase& c : cases) {
        // Each case starts again from the plain JPEG, so payloads from earlier cases never pile
        // up.
        QByteArray file = jpeg;
        // Each inserted after the start marker, so the first one given ends up first.
        for (auto payload = c.app1Payloads.crbegin(); payload != c.app1Payloads.crend(); ++payload)
            file = WithApp1(file, *payload);
        const QString path = Write(QStringLiteral("turned.jpg"), file);
        for (const Limit& l : limits) {
            SCOPED_TRACE(testing::Message() << c.name << ", limit " << l.limit.side);
            // Only the size limit is given. The second field, which
            // StopsAtTheDecodersScaleWhenAsked sets to true, is left out, so the final resize
            // reaches these exact sizes.
            const QImage image = LoadImage(path, {l.limit});
            EXPECT_EQ(image.size(), c.swapsSides ? l.upright.transposed() : l.upright);
            ExpectQuadrants(image, c.shown, JpegTolerance);
        }
    }
}

enum class Kind { Jpeg, Png, Bmp, Gif };

struct SizeCase {
    const char* fileName;
    Kind kind;
    QSize stored;
    // Orientation 1 writes no EXIF; any other value is added as an Intel-order APP1.
    int orientation;
    SizeLimit limit;
    QSize expected;
    int eighths;  // the DCT scale a JPEG is decoded at
};

TEST_F(LoadImageTest, BringsPicturesToTheirLimitedSize) {
    const QSize large(800, 600);
    // Worked row: between.jpg with Fit 250 on 800x600 needs 250 / 800 = 0.3125 of the size. Two
    // eighths (200x150) is too small and three eighths (300x225) is enough, so the decode scale is
    // 3 and a resize gives 250x188. Any limit below an eighth still decodes at 1.
    const SizeCase cases[] = {
        {"no limit.jpg", Kind::Jpeg, large, 1, {0, Fit}, {800, 600}, 8},
        {"eighth.jpg", Kind::Jpeg, large, 1, {100, Fit}, {100, 75}, 1},
        {"quarter.jpg", Kind::Jpeg, large, 1, {200, Fit}, {200, 150}, 2},
        {"three.jpg", Kind::Jpeg, large, 1, {300, Fit}, {300, 225}, 3},
        {"half.JPG", Kind::Jpeg, large, 1, {400, Fit}, {400, 300}, 4},
        {"five.jpeg", Kind::Jpeg, large, 1, {500, Fit}, {500, 375}, 5},
        {"six.JPEG", Kind::Jpeg, large, 1, {600, Fit}, {600, 450}, 6},
        {"seven.Jpg", Kind::Jpeg, large, 1, {700, Fit}, {700, 525}, 7},
        {"exact.jpg", Kind::Jpeg, large, 1, {800, Fit}, {800, 600}, 8},
        {"above.jpg", Kind::Jpeg, large, 1, {1000, Fit}, {800, 600}, 8},
        {"between.jpg", Kind::Jpeg, large, 1, {250, Fit}, {250, 188}, 3},
        {"below an eighth.jpg", Kind::Jpeg, large, 1, {99, Fit}, {99, 74}, 1},
        // An eighth gives 126x94, a row short of the 95 the width's ratio asks for.
        {"odd.jpg", Kind::Jpeg, {1001, 751}, 1, {126, Fit}, {126, 95}, 2},
        {"cover eighth.jpg", Kind::Jpeg, large, 1, {75, Cover}, {100, 75}, 1},
        {"cover quarter.jpg", Kind::Jpeg, large, 1, {150, Cover}, {200, 150}, 2},
        {"cover between.jpg", Kind::Jpeg, large, 1, {200, Cover}, {267, 200}, 3},
        {"cover exact.jpg", Kind::Jpeg, large, 1, {600, Cover}, {800, 600}, 8},
        {"cover above.jpg", Kind::Jpeg, large, 1, {700, Cover}, {800, 600}, 8},
        {"cover portrait.jpg", Kind::Jpeg, {600, 800}, 1, {200, Cover}, {200, 267}, 3},
        {"turned fit.jpg", Kind::Jpeg, large, 6, {300, Fit}, {225, 300}, 3},
        {"turned cover.jpg", Kind::Jpeg, large, 6, {150, Cover}, {150, 200}, 2},
        {"turned between.jpg", Kind::Jpeg, large, 8, {250, Fit}, {188, 250}, 3},
        {"no limit.png", Kind::Png, large, 1, {0, Fit}, {800, 600}, 0},
        {"fit.PNG", Kind::Png, large, 1, {250, Fit}, {250, 188}, 0},
        {"cover.png", Kind::Png, large, 1, {200, Cover}, {267, 200}, 0},
        {"no limit.bmp", Kind::Bmp, large, 1, {0, Fit}, {800, 600}, 0},
        {"fit.bmp", Kind::Bmp, large, 1, {250, Fit}, {250, 188}, 0},
        {"cover.BMP", Kind::Bmp, large, 1, {150, Cover}, {200, 150}, 0},
        {"no limit.gif", Kind::Gif, large, 1, {0, Fit}, {800, 600}, 0},
        {"fit.GIF", Kind::Gif, large, 1, {250, Fit}, {250, 188}, 0},
        {"cover.gif", Kind::Gif, large, 1, {150, Cover}, {200, 150}, 0},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QImage picture = QuadrantPicture(c.stored);
        QByteArray file;
        switch (c.kind) {
            case Kind::Jpeg:
                file = EncodeWithQt(picture, "JPEG");
                // Only JPEGs carry an orientation here, and the Intel-order payload turns
                // orientations 6 and 8.
                if (c.orientation != 1)
                    file = WithApp1(file, OrientationPayload(false, c.orientation));
                break;
            case Kind::Png:
                file = EncodeWithQt(picture, "PNG");
                break;
            case Kind::Bmp:
                file = EncodeWithQt(picture, "BMP");
                break;
            case Kind::Gif:
                file = QuadrantGif(c.stored);
                break;
        }
        const QImage image = LoadImage(Write(QLatin1String(c.fileName), file), {c.limit});
        EXPECT_EQ(image.size(), c.expected);
        // The table uses only orientations 1, 6 and 8, so any turned case other than 6 expects
        // Turned270.
        const bool turned = c.orientation != 1;
        ExpectQuadrants(image,
                        c.orientation == 6 ? Turned90
                        : turned           ? Turned270
                                           : Upright,
                        c.kind == Kind::Jpeg ? JpegTolerance : ExactTolerance);
        // The scale is reckoned on the stored picture, so a turned case's upright expectation is
        // transposed back. For turned fit.jpg, 225x300 shown means 300x225 stored, which is three
        // eighths of 800x600.
        if (c.kind == Kind::Jpeg) {
            EXPECT_EQ(JpegScaleEighths(c.stored, turned ? c.expected.transposed() : c.expected),
                      c.eighths);
        }
    }
}

// Without the final resize a picture stays as its decoder scaled it: a JPEG at the DCT scale
// that reaches the limit, turned upright; anything else whole.
TEST_F(LoadImageTest, StopsAtTheDecodersScaleWhenAsked) {
    const QSize large(800, 600);
    const struct {
        const char* fileName;
        Kind kind;
        int orientation;
        SizeLimit limit;
        QSize expected;
    } cases[] = {
        {"eighth.jpg", Kind::Jpeg, 1, {75, Cover}, {100, 75}},
        {"three eighths.jpg", Kind::Jpeg, 1, {200, Cover}, {300, 225}},
        {"fit.jpg", Kind::Jpeg, 1, {250, Fit}, {300, 225}},
        {"turned.jpg", Kind::Jpeg, 6, {150, Cover}, {150, 200}},
        {"no limit.jpg", Kind::Jpeg, 1, {0, Fit}, {800, 600}},
        {"whole.png", Kind::Png, 1, {75, Cover}, {800, 600}},
        {"whole.bmp", Kind::Bmp, 1, {75, Cover}, {800, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QImage picture = QuadrantPicture(large);
        // Only JPEG, PNG and BMP occur in this table, so the last branch covers BMP.
        QByteArray file = EncodeWithQt(picture, c.kind == Kind::Jpeg  ? "JPEG"
                                                : c.kind == Kind::Png ? "PNG"
                                                                      : "BMP");
        if (c.orientation != 1) file = WithApp1(file, OrientationPayload(false, c.orientation));
        // The true second field asks LoadImage to skip the final resize. fit.jpg with Fit 250
        // therefore stays at its three-eighths decode of 300x225 instead of 250x188, and PNG and
        // BMP stay whole.
        const QImage image = LoadImage(Write(QLatin1String(c.fileName), file), {c.limit, true});
        EXPECT_EQ(image.size(), c.expected);
        ExpectQuadrants(image, c.orientation == 6 ? Turned90 : Upright,
                        c.kind == Kind::Jpeg ? JpegTolerance : ExactTolerance);
    }
}

struct ColourCase {
    const char* name;
    QByteArray file;
    Quadrants shown;
};

TEST_F(LoadImageTest, DecodesEveryKindOfJpeg) {
    const QSize stored(160, 120);
    const QImage picture = QuadrantPicture(stored);
    // The gray case expects the corners of Qt's own gray conversion. pixel() on a Grayscale8 image
    // gives an opaque gray, whose premultiplied value is the same because alpha is 255.
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const Quadrants grayShown{gray.pixel(0, 0), gray.pixel(159, 0), gray.pixel(0, 119),
                              gray.pixel(159, 119)};
    // The CMYK file must show the same colours as the RGB picture, so the loader has to convert it
    // to RGB.
    const ColourCase cases[] = {
        {"baseline", EncodeWithQt(picture, "JPEG"), Upright},
        {"progressive", EncodeWithQt(picture, "JPEG", true), Upright},
        {"grayscale", EncodeWithQt(gray, "JPEG"), grayShown},
        {"Adobe CMYK", CmykJpeg(stored), Upright},
    };
    struct Limit {
        SizeLimit limit;
        QSize expected;
    };
    // For 160x120, Fit 40 gives 40x30, and Cover 60 sets the shorter side to 60, giving 80x60.
    const Limit limits[] = {{{0, Fit}, {160, 120}}, {{40, Fit}, {40, 30}}, {{60, Cover}, {80, 60}}};
    for (const ColourCase& c : cases) {
        const QString path = Write(QStringLiteral("kind.jpg"), c.file);
        for (const Limit& l : limits) {
            SCOPED_TRACE(testing::Message() << c.name << ", limit " << l.limit.side);
            const QImage image = LoadImage(path, {l.limit});
            EXPECT_EQ(image.size(), l.expected);
            ExpectQuadrants(image, c.shown, JpegTolerance);
        }
    }
}

struct PngCase {
    const char* name;
    PngLayout layout;
    std::array<QList<int>, 4> samples;
    Quadrants premultiplied;
};

TEST_F(LoadImageTest, DecodesEveryKindOfPngWithItsAlphaPremultiplied) {
    // A 16-bit sample of 128 * 257 = 0x8080 reduces to 8-bit 128 whether the high byte is taken or
    // the value is divided by 257.
    constexpr int Full = 65535;
    constexpr int Half16 = 128 * 257;
    // Premultiplied forms of the RGBA samples: red at alpha 128 is 0x80800000, blue at alpha 0 is
    // all zero, and white at alpha 64 is 0x40404040.
    const Quadrants translucent{0x80800000, 0xFF00FF00, 0x00000000, 0x40404040};
    // 85 and 170 are the 8-bit values of 2-bit gray levels 1 and 2, so the 8-bit and 2-bit rows
    // share one expectation.
    const Quadrants grays{0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF};
    // Each samples entry holds one quarter's channel values in the layout's order and depth, or a
    // palette index. For example, full gray at half alpha must come out as 0x80808080.
    const PngCase cases[] = {
        {"RGBA 8",
         {PNG_COLOR_TYPE_RGB_ALPHA, 8},
         {{{255, 0, 0, 128}, {0, 255, 0, 255}, {0, 0, 255, 0}, {255, 255, 255, 64}}},
         translucent},
        {"RGBA 16 interlaced",
         {PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
         {{{Full, 0, 0, Half16},
           {0, Full, 0, Full},
           {0, 0, Full, 0},
           {Full, Full, Full, 64 * 257}}},
         translucent},
        {"RGB 8 interlaced",
         {PNG_COLOR_TYPE_RGB, 8, true},
         {{{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}},
         Upright},
        {"RGB 16",
         {PNG_COLOR_TYPE_RGB, 16},
         {{{Full, 0, 0}, {0, Full, 0}, {0, 0, Full}, {Full, Full, Full}}},
         Upright},
        {"gray 8", {PNG_COLOR_TYPE_GRAY, 8}, {{{0}, {85}, {170}, {255}}}, grays},
        {"gray 2", {PNG_COLOR_TYPE_GRAY, 2}, {{{0}, {1}, {2}, {3}}}, grays},
        {"gray 1 interlaced",
         {PNG_COLOR_TYPE_GRAY, 1, true},
         {{{0}, {1}, {1}, {0}}},
         {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
        {"gray and alpha 16",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 16},
         {{{0, Full}, {Full, Half16}, {Full, 0}, {85 * 257, Full}}},
         {0xFF000000, 0x80808080, 0x00000000, 0xFF555555}},
        {"palette 4 with transparency",
         {PNG_COLOR_TYPE_PALETTE, 4, false, {0xFFFF0000, 0x8000FF00, 0x000000FF, 0xFFFFFFFF}},
         {{{0}, {1}, {2}, {3}}},
         {0xFFFF0000, 0x80008000, 0x00000000, 0xFFFFFFFF}},
        {"palette 8 opaque interlaced",
         {PNG_COLOR_TYPE_PALETTE, 8, true, {R, G, B, W}},
         {{{0}, {1}, {2}, {3}}},
         Upright},
    };
    struct Limit {
        SizeLimit limit;
        QSize expected;
    };
    // For 64x48, Cover 16 sets the height to 16 and the width to 64 * 16 / 48 = 21.33, rounded to
    // 21.
    const Limit limits[] = {{{0, Fit}, {64, 48}}, {{32, Fit}, {32, 24}}, {{16, Cover}, {21, 16}}};
    for (const PngCase& c : cases) {
        const QString path =
            Write(QStringLiteral("kind.png"), EncodePng({64, 48}, c.layout, c.samples));
        for (const Limit& l : limits) {
            SCOPED_TRACE(testing::Message() << c.name << ", limit " << l.limit.side);
            const QImage image = LoadImage(path, {l.limit});
            EXPECT_EQ(image.size(), l.expected);
            ExpectQuadrants(image, c.premultiplied, ExactTolerance);
        }
    }
}

TEST_F(LoadImageTest, ReadsGifsThroughQt) {
    // The GIF is 1x1, and limits only bring sizes down, so even Cover 50 leaves it at one pixel.
    const QString path = Write(QStringLiteral("dot.gif"), OnePixelGif);
    for (const SizeLimit limit : {SizeLimit{0, Fit}, SizeLimit{1, Fit}, SizeLimit{50, Cover}}) {
        const QImage image = LoadImage(path, {limit});
        EXPECT_EQ(image.size(), QSize(1, 1));
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    }
}

struct WholeCase {
    const char* name;
    QByteArray file;
};

// libjpeg warns about these, but every pixel is there.
TEST_F(LoadImageTest, KeepsAJpegWhoseWarningLeavesEveryPixel) {
    const QByteArray jpeg = StoredJpeg({64, 48});
    ASSERT_EQ(jpeg.mid(2, 2), QByteArray("\xFF\xE0", 2));  // Qt writes JFIF's APP0 first
    ASSERT_TRUE(jpeg.endsWith("\xFF\xD9"));
    // The APP0 length at bytes 4 and 5 is big-endian and counts its own two bytes, so 4 + length
    // is the offset of the next marker.
    const int app0End = 4 + (uchar(jpeg[4]) << 8 | uchar(jpeg[5]));
    // Three junk bytes go where a marker is expected, and the second case drops the final EOI.
    // With default arguments both must still give the full 64x48 picture.
    const WholeCase cases[] = {
        {"stray bytes between segments", jpeg.left(app0End) + "xyz" + jpeg.mid(app0End)},
        {"no end marker", jpeg.chopped(2)},
    };
    for (const WholeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = LoadImage(Write(QStringLiteral("whole.jpg"), c.file), {});
        EXPECT_EQ(image.size(), QSize(64, 48));
        ExpectQuadrants(image, Upright, JpegTolerance);
    }
}

struct BrokenCase {
    const char* fileName;
    QByteArray bytes;
};

TEST_F(LoadImageTest, GivesAnEmptyImageForEveryBrokenFile) {
    const QSize stored(800, 600);
    const QByteArray jpeg = StoredJpeg(stored);
    const QByteArray progressive = EncodeWithQt(QuadrantPicture(stored), "JPEG", true);
    const QByteArray png = EncodeWithQt(QuadrantPicture(stored), "PNG");
    const QByteArray bmp = EncodeWithQt(QuadrantPicture(stored), "BMP");
    const QByteArray gif = QuadrantGif(stored);
    const QByteArray text("This is not a picture.\n");
    // Two bytes three quarters into the 800x600 file are overwritten with an EOI marker. This ends
    // the scan early, which must count as broken rather than as a warning.
    QByteArray endInScan = jpeg;
    endInScan.replace(jpeg.size() * 3 / 4, 2, "\xFF\xD9");
    // Each case must give a null image for every limit. Because a PNG named .jpg and a JPEG named
    // .png both fail, the decoder is chosen by the name's extension, in any letter case, and not
    // by the content.
    const BrokenCase cases[] = {
        {"empty.jpg", {}},
        {"empty.png", {}},
        {"empty.bmp", {}},
        {"empty.gif", {}},
        {"cut in half.jpg", jpeg.left(jpeg.size() / 2)},
        {"cut near the end.jpg", jpeg.left(jpeg.size() - 40)},
        {"cut in the header.jpg", jpeg.left(200)},
        {"progressive cut in half.jpg", progressive.left(progressive.size() / 2)},
        // Every scan before the last is whole: no warning but the end of the file tells.
        {"progressive without its last scan.jpg",
         progressive.left(progressive.lastIndexOf("\xFF\xDA"))},
        {"end marker inside the scan.jpg", endInScan},
        {"cut in half.png", png.left(png.size() / 2)},
        {"cut in the header.png", png.left(30)},
        {"cut in half.bmp", bmp.left(bmp.size() / 2)},
        {"cut in half.gif", gif.left(gif.size() / 2)},
        {"cut before its end block.gif", gif.left(gif.size() - 2)},
        {"cut in its extension.gif", OnePixelGif.left(OnePixelGif.size() - 20)},
        {"PNG named.jpg", png},
        {"JPEG named.png", jpeg},
        {"text.jpg", text},
        {"text.jpeg", text},
        {"text.png", text},
        {"text.bmp", text},
        {"text.gif", text},
    };
    const SizeLimit limits[] = {{0, Fit}, {100, Fit}, {100, Cover}};
    for (const BrokenCase& c : cases) {
        const QString path = Write(QLatin1String(c.fileName), c.bytes);
        for (const SizeLimit& limit : limits) {
            SCOPED_TRACE(testing::Message() << c.fileName << ", limit " << limit.side);
            EXPECT_TRUE(LoadImage(path, {limit}).isNull());
        }
    }
    // A missing path, and a folder that has a picture's name, both give a null image.
    EXPECT_TRUE(LoadImage(m_folder.filePath(QStringLiteral("missing.jpg")), {}).isNull());
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("folder.png")));
    EXPECT_TRUE(LoadImage(m_folder.filePath(QStringLiteral("folder.png")), {}).isNull());
}

// Workers load pictures on many threads at once; each load must give what it gives alone.
TEST_F(LoadImageTest, LoadsTheSameOnManyThreadsAtOnce) {
    // Five files of different kinds and sizes. The last is a JPEG cut to 300 bytes that loads
    // null, so failing loads also run concurrently.
    const QString paths[] = {
        Write(QStringLiteral("a.jpg"),
              WithApp1(StoredJpeg({800, 600}), OrientationPayload(true, 6))),
        Write(QStringLiteral("b.jpg"), EncodeWithQt(QuadrantPicture({640, 480}), "JPEG", true)),
        Write(QStringLiteral("c.png"), EncodeWithQt(QuadrantPicture({300, 200}), "PNG")),
        Write(QStringLiteral("d.bmp"), EncodeWithQt(QuadrantPicture({200, 300}), "BMP")),
        Write(QStringLiteral("e.jpg"), StoredJpeg({100, 100}).left(300)),
    };
    const LoadImageArgs args{{150, Fit}};
    std::vector<QImage> alone;
    // A first load of each file on this thread gives the single-thread result to compare against.
    for (const QString& path : paths) alone.push_back(LoadImage(path, args));
    std::atomic<int> mismatches = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 10; ++round)
                for (size_t i = 0; i < alone.size(); ++i) {
                    // Each thread starts at a different file, so at any moment the eight threads
                    // are spread over the five files.
                    const size_t which = (i + size_t(t)) % alone.size();
                    // QImage equality compares format, size and pixels. The counter is atomic
                    // because every thread adds to it.
                    if (LoadImage(paths[which], args) != alone[which]) ++mismatches;
                }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    // These two keep the comparison meaningful: the turned JPEG really loads, and the cut one
    // really fails.
    EXPECT_FALSE(alone[0].isNull());
    EXPECT_TRUE(alone[4].isNull());
}

}  // namespace
