/*
 * Checks Rotate, which takes an angle in degrees, a grow flag and optionally the instruction set.
 * Quarter turns must move pixels exactly counter-clockwise for angles given in any whole number of
 * turns. Growing must give the rounded bounds of the turned picture, and without grow the canvas
 * keeps its size. Uncovered corners must be transparent, and a point must turn about the centre.
 * The Pixels helper turns an image into nested vectors so that gtest compares and prints whole
 * grids.
 */
#include "Rotate.h"

#include "ImageSamples.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The pixels of an image as rows of their values.
std::vector<std::vector<QRgb>> Pixels(const QImage& image) {
    // Indexed [y][x], matching the drawings in the tests.
    std::vector<std::vector<QRgb>> rows(image.height(), std::vector<QRgb>(image.width()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) rows[y][x] = image.pixel(x, y);
    return rows;
}

}  // namespace

TEST(Rotate, QuarterTurnsMovePixelsExactlyCounterClockwise) {
    // a b c      quarter turn:  c f     half turn:  f e d     three quarters:  d a
    // d e f                     b e                 c b a                      e b
    //                           a d                                            f c
    const QImage source = NumberedImage(QSize(3, 2));
    const auto p = Pixels(source);
    // The names follow the drawing: a, b, c are the top row and d, e, f the bottom.
    const QRgb a = p[0][0], b = p[0][1], c = p[0][2], d = p[1][0], e = p[1][1], f = p[1][2];
    struct Case {
        double angle;
        std::vector<std::vector<QRgb>> expected;
    };
    const std::vector<Case> cases = {
        {90, {{c, f}, {b, e}, {a, d}}},   {450, {{c, f}, {b, e}, {a, d}}},
        {-270, {{c, f}, {b, e}, {a, d}}}, {180, {{f, e, d}, {c, b, a}}},
        {270, {{d, a}, {e, b}, {f, c}}},  {-90, {{d, a}, {e, b}, {f, c}}},
        {0, {{a, b, c}, {d, e, f}}},      {360, {{a, b, c}, {d, e, f}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.angle);
        EXPECT_EQ(Pixels(Rotate(source, {test.angle, true})), test.expected);
    }
}

TEST(Rotate, FourQuarterTurnsGiveThePictureBack) {
    for (const bool grow : {true, false}) {
        // Without grow a quarter turn keeps the canvas, so only a square picture keeps all its
        // pixels; a non-square one loses some, as the next test shows.
        const QImage source = NoisyImage(grow ? QSize(37, 21) : QSize(30, 30), true);
        QImage turned = source;
        for (int i = 0; i < 4; ++i) turned = Rotate(turned, {90, grow});
        EXPECT_EQ(turned, source) << "grow " << grow;
    }
}

TEST(Rotate, AQuarterTurnWithoutGrowCentresTheTurnedPicture) {
    const QImage source = SolidImage(QSize(6, 2), qRgb(255, 0, 0));
    const QImage turned = Rotate(source, {90, false});
    // Without grow the canvas stays 6x2; the turned 2x6 picture sits centred in columns (6 - 2) /
    // 2 = 2 and 3, cut off at top and bottom, and the rest is transparent zero.
    ASSERT_EQ(turned.size(), QSize(6, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x == 2 || x == 3;
            EXPECT_EQ(turned.pixel(x, y), inside ? qRgb(255, 0, 0) : 0u) << x << "," << y;
        }
    }
}

TEST(Rotate, GrowTakesTheRoundedTurnedBounds) {
    struct Case {
        QSize from;
        double angle;
        bool grow;
        QSize expected;
    };
    const std::vector<Case> cases = {
        {QSize(100, 50), 30, true, QSize(112, 93)},  // 111.60 x 93.30
        {QSize(100, 50), -30, true, QSize(112, 93)},  {QSize(100, 50), 330, true, QSize(112, 93)},
        {QSize(100, 100), 45, true, QSize(141, 141)},  // 141.42
        {QSize(200, 100), 45, true, QSize(212, 212)},  // 212.13
        {QSize(100, 50), 60, true, QSize(93, 112)},   {QSize(80, 60), 7, false, QSize(80, 60)},
        {QSize(1, 1), 45, true, QSize(1, 1)},  // 1.41
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(Rotate(SolidImage(c.from, qRgb(9, 9, 9)), {c.angle, c.grow}).size(), c.expected);
    }
}

TEST(Rotate, CornersOutsideTheTurnedPictureAreTransparentAndTheInsideKeepsItsColour) {
    const QRgb colour = qRgb(30, 160, 220);
    for (const double angle : {45.0, 7.0, -20.0}) {
        SCOPED_TRACE(angle);
        const QImage turned = Rotate(SolidImage(QSize(120, 80), colour), {angle, true});
        const int right = turned.width() - 1, bottom = turned.height() - 1;
        // The corners of a grown canvas lie outside any turned rectangle, so they must be exactly
        // zero, not merely dark.
        for (const QPoint& corner :
             {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            EXPECT_EQ(turned.pixel(corner), 0u);
        // A 40x30 block well inside the turned picture; a tolerance of 1 allows for rounding in
        // the interpolation.
        const QRect middle(turned.width() / 2 - 20, turned.height() / 2 - 15, 40, 30);
        EXPECT_LE(LargestDifference(turned, SolidImage(turned.size(), colour), middle), 1);
    }
}

TEST(Rotate, ABrightPointTurnsAboutTheCentre) {
    // Right of the centre by 30 pixels; a turn of 30 degrees lifts it to (50 + 30 cos 30,
    // 50 - 30 sin 30) = (75.98, 35).
    QImage picture = SolidImage(QSize(101, 101), qRgb(0, 0, 0));
    // With 101 pixels each way, column and row 50 are the centre, so this pixel is 30 to the right
    // of it.
    picture.setPixel(80, 50, qRgb(255, 255, 255));
    const QImage turned = Rotate(picture, {30, false});
    QPoint brightest(0, 0);
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x)
            if (qRed(turned.pixel(x, y)) > qRed(turned.pixel(brightest))) brightest = QPoint(x, y);
    // 75.98 rounds to column 76; y falls because image rows grow downwards while the turn is
    // counter-clockwise.
    EXPECT_EQ(brightest, QPoint(76, 35));
}

TEST(Rotate, ExactQuarterTurnsAgreeWithTurnsCloseToThem) {
    const QImage picture = SmoothImage(QSize(64, 48));
    for (const double angle : {90.0, 180.0, 270.0}) {
        SCOPED_TRACE(angle);
        const QImage exact = Rotate(picture, {angle, true});
        // A hundredth of a degree more gives almost the same picture, so a shifted or mirrored
        // exact quarter turn would show up here.
        const QImage near = Rotate(picture, {angle + 0.01, true});
        ASSERT_EQ(near.size(), exact.size());
        // Two pixels are trimmed from each edge, where the slight tilt cuts the near picture.
        EXPECT_LE(LargestDifference(exact, near, exact.rect().adjusted(2, 2, -2, -2)), 3);
    }
}

// Large and noisy enough that a sum taken in another order would change some pixels; the sizes
// give tiles and rows of odd and even widths, so pixels go in pairs and alone.
TEST(Rotate, WithAndWithoutAvxThePixelsAreTheSame) {
    const struct {
        QSize size;
        double angle;
        bool grow, translucent;
    } cases[] = {
        {QSize(803, 601), 7, true, true},     {QSize(640, 480), -13.5, false, false},
        {QSize(97, 301), 28, true, true},     {QSize(5, 3), 45, true, false},
        {QSize(450, 540), -0.3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size.width() << "x" << c.size.height() << " by " << c.angle);
        const QImage picture = NoisyImage(c.size, c.translucent);
        const QImage best = Rotate(picture, {c.angle, c.grow});
        ASSERT_FALSE(best.isNull());
        EXPECT_EQ(best, Rotate(picture, {c.angle, c.grow, SimdInstructions::WithoutAvx}));
    }
}
