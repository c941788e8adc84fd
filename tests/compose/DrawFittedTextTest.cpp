/*
 * Checks DrawFittedText against Qt's own measuring of the same bold Tahoma text. The pixel height
 * it returns must give a wrapped, centred bounding box that fits the rectangle, and the inked
 * pixels must lie inside both that box and the rectangle. The other tests check that font size
 * follows text length and room, that colour and alpha are drawn unchanged, that degenerate
 * arguments draw nothing and return 0, and that concurrent calls give identical pixels. Each test
 * draws on a fresh transparent image, so any pixel with non-zero alpha counts as ink.
 */
#include "DrawFittedText.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <future>
#include <vector>

namespace {

// One short word that fits on a single line in every rectangle used here.
const QString ShortText = QStringLiteral("Harbour");
// Long enough that it has to wrap over several lines in the 200-wide and 120-wide rectangles.
const QString LongText = QStringLiteral(
    "Early morning at the harbour, the fishing boats coming in one after another while the gulls "
    "follow them all the way from the lighthouse to the quay");
// Black at alpha 0xDD, so a drawn pixel's colour channels must stay zero and its strongest alpha
// must be exactly 0xDD.
const QColor Caption = QColor::fromRgba(0xDD000000);

QImage Transparent(QSize size) {
    // Premultiplied and fully transparent, so any pixel that Inked finds was painted by the
    // drawing.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The smallest rectangle holding every pixel that is not fully transparent.
QRect Inked(const QImage& image) {
    // A null QRect united with a 1x1 rectangle becomes that rectangle, so the result stays empty
    // only when no pixel was inked.
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) inked |= QRect(x, y, 1, 1);
    return inked;
}

// Where the text of that pixel height lies, measured as the drawing measures it.
QRect MeasuredBounds(const QString& text, QRect rectangle, int pixelHeight) {
    // The returned pixel height is the only link to the drawing's font, so the family, weight and
    // flags here have to match the drawing's for the comparison to hold.
    QFont font(QStringLiteral("Tahoma"));
    font.setBold(true);
    font.setPixelSize(pixelHeight);
    // Gives the wrapped text's box placed centred in the rectangle; the box can come out taller
    // than the rectangle when the text does not fit, which the height check below catches.
    return QFontMetrics(font).boundingRect(rectangle, Qt::AlignCenter | Qt::TextWordWrap, text);
}

}  // namespace

TEST(DrawFittedText, TextIsDrawnCentredInsideTheRectangle) {
    struct Case {
        QString text;
        QRect rectangle;
    };
    // Short and long text in a wide, low box; long text in a roomy box; the short word in a strip
    // 20 pixels high; and long text in a narrow, tall column.
    const std::vector<Case> cases = {
        {ShortText, QRect(40, 30, 200, 60)}, {LongText, QRect(40, 30, 200, 60)},
        {LongText, QRect(10, 10, 300, 200)}, {ShortText, QRect(100, 200, 150, 20)},
        {LongText, QRect(0, 0, 120, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " characters in " << c.rectangle.width()
                                        << "x" << c.rectangle.height());
        QImage target = Transparent(QSize(400, 400));
        const int pixelHeight = DrawFittedText(target, {c.text, c.rectangle, Caption});
        // Anything drawn must report at least 2; a result of 0 means nothing was drawn, as
        // NothingToDrawLeavesTheTargetAlone checks.
        ASSERT_GE(pixelHeight, 2);
        const QRect measured = MeasuredBounds(c.text, c.rectangle, pixelHeight);
        // Only the height is compared with the rectangle here; where the ink lands is checked
        // against both boxes below.
        EXPECT_LE(measured.height(), c.rectangle.height());
        const QRect inked = Inked(target);
        ASSERT_FALSE(inked.isEmpty());
        // Not even anti-aliased edges may spill outside the rectangle.
        EXPECT_TRUE(c.rectangle.contains(inked));
        // Anti-aliasing may reach one pixel past the measured glyph boxes.
        EXPECT_TRUE(measured.adjusted(-1, -1, 1, 1).contains(inked))
            << "inked " << inked.x() << "," << inked.y() << " " << inked.width() << "x"
            << inked.height() << ", measured " << measured.x() << "," << measured.y() << " "
            << measured.width() << "x" << measured.height();
    }
}

TEST(DrawFittedText, LongerTextGetsASmallerFontAndRoomyRectanglesALargerOne) {
    // All three calls draw on one target, which is fine because only their returned heights are
    // compared.
    QImage target = Transparent(QSize(400, 400));
    const QRect caption(0, 0, 200, 60);
    const int shortHeight = DrawFittedText(target, {ShortText, caption, Caption});
    const int longHeight = DrawFittedText(target, {LongText, caption, Caption});
    EXPECT_LT(longHeight, shortHeight);
    EXPECT_LT(longHeight, 30);  // shrunk from the starting 32, less the final 2
    // A 390x120 box gives the short word room to grow past the starting size.
    const int roomyHeight = DrawFittedText(target, {ShortText, QRect(0, 0, 390, 120), Caption});
    EXPECT_GT(roomyHeight, 30);  // grew beyond the starting 32
}

TEST(DrawFittedText, TheColourAndItsAlphaAreKept) {
    QImage target = Transparent(QSize(300, 100));
    ASSERT_GT(DrawFittedText(target, {ShortText, target.rect(), Caption}), 0);
    int strongest = 0;
    for (int y = 0; y < target.height(); ++y) {
        for (int x = 0; x < target.width(); ++x) {
            const QRgb pixel = target.pixel(x, y);
            strongest = std::max(strongest, qAlpha(pixel));
            // Premultiplied black keeps red, green and blue at zero whatever the alpha, so any
            // non-zero channel means the colour was altered.
            ASSERT_EQ(qRed(pixel) | qGreen(pixel) | qBlue(pixel), 0);
        }
    }
    // Solid glyph interiors must carry exactly the colour's alpha, neither blended up to opaque
    // nor weakened.
    EXPECT_EQ(strongest, 0xDD);
}

TEST(DrawFittedText, NothingToDrawLeavesTheTargetAlone) {
    struct Case {
        const char* name;
        FittedTextArgs args;
    };
    // An empty string, a rectangle of zero width, and an invalid QColor each count as nothing to
    // draw.
    const std::vector<Case> cases = {
        {"empty text", {QString(), QRect(0, 0, 100, 50), Caption}},
        {"empty rectangle", {ShortText, QRect(10, 10, 0, 50), Caption}},
        {"no colour", {ShortText, QRect(0, 0, 100, 50), QColor()}},
    };
    for (const Case& c : cases) {
        QImage target = Transparent(QSize(100, 50));
        EXPECT_EQ(DrawFittedText(target, c.args), 0) << c.name;
        // Comparing with a freshly made transparent image proves that no pixel was touched.
        EXPECT_EQ(target, Transparent(QSize(100, 50))) << c.name;
    }
    // A null image has no pixels at all; the call must still return 0.
    QImage nothing;
    EXPECT_EQ(DrawFittedText(nothing, {ShortText, QRect(0, 0, 100, 50), Caption}), 0);
}

TEST(DrawFittedText, DrawsTheSameOnManyThreadsAtOnce) {
    auto draw = [] {
        QImage target = Transparent(QSize(240, 120));
        DrawFittedText(target, {LongText, QRect(20, 10, 200, 100), Caption});
        return target;
    };
    // The reference is drawn on this thread, and the four concurrent drawings must match it pixel
    // for pixel, so a difference would expose state shared between calls.
    const QImage expected = draw();
    std::vector<std::future<QImage>> results;
    for (int i = 0; i < 4; ++i) results.push_back(std::async(std::launch::async, draw));
    for (auto& result : results) EXPECT_EQ(result.get(), expected);
}
