// What every image operation promises: premultiplied results whatever they are given, other
// formats converted first, the source left as it was, and empty results for empty input.
#include "Grayscale.h"
#include "ImageSamples.h"
#include "Opacity.h"
#include "ResizeLanczos.h"
#include "ResizeNearest.h"
#include "Rotate.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <string>
#include <vector>

namespace {

// One operation with fixed arguments, named for the trace, so that each test can run every
// operation in one loop.
struct Operation {
    std::string name;
    std::function<QImage(const QImage&)> run;
};

const std::vector<Operation>& Operations() {
    // Built on the first call and only read afterwards, including by the threads in the
    // concurrency test.
    static const std::vector<Operation> operations = {
        {"Lanczos enlarging", [](const QImage& i) { return ResizeLanczos(i, {QSize(173, 151)}); }},
        {"Lanczos shrinking", [](const QImage& i) { return ResizeLanczos(i, {QSize(23, 19)}); }},
        {"Lanczos both ways", [](const QImage& i) { return ResizeLanczos(i, {QSize(250, 17)}); }},
        {"nearest", [](const QImage& i) { return ResizeNearest(i, {QSize(61, 130)}); }},
        {"rotate 7 grown",
         [](const QImage& i) {
             return Rotate(i, {7, true});
         }},
        {"rotate -33",
         [](const QImage& i) {
             return Rotate(i, {-33, false});
         }},
        {"rotate 90 grown",
         [](const QImage& i) {
             return Rotate(i, {90, true});
         }},
        {"rotate 270",
         [](const QImage& i) {
             return Rotate(i, {270, false});
         }},
        {"grayscale", [](const QImage& i) { return Grayscale(i); }},
        {"opacity 100", [](const QImage& i) { return Opacity(i, {100}); }},
    };
    return operations;
}

}  // namespace

TEST(ImageOps, ResultsStayPremultipliedWhereFiltersOvershoot) {
    // Opaque and translucent noisy sources: sharp pixel-to-pixel changes are where a filter's
    // result is most likely to leave the premultiplied range.
    for (const bool translucent : {false, true}) {
        const QImage source = NoisyImage(QSize(90, 70), translucent);
        for (const Operation& operation : Operations()) {
            SCOPED_TRACE(operation.name + (translucent ? ", translucent" : ", opaque"));
            const QImage result = operation.run(source);
            ASSERT_FALSE(result.isNull());
            EXPECT_TRUE(IsPremultiplied(result));
        }
    }
}

TEST(ImageOps, OtherFormatsAreConvertedFirstAndTheSourceIsLeftAlone) {
    const QImage premultiplied = NoisyImage(QSize(90, 70), true);
    const QImage straight = premultiplied.convertToFormat(QImage::Format_ARGB32);
    // Deep copies taken before any operation runs, so the comparisons catch any write into the
    // sources' pixels.
    const QImage straightBefore = straight.copy();
    const QImage premultipliedBefore = premultiplied.copy();
    // The straight copy holds what the premultiplied picture holds, so both give one result.
    const QImage premultipliedAgain = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const Operation& operation : Operations()) {
        SCOPED_TRACE(operation.name);
        const QImage fromStraight = operation.run(straight);
        // A straight-alpha source must still give a premultiplied result.
        EXPECT_EQ(fromStraight.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(fromStraight, operation.run(premultipliedAgain));
        EXPECT_EQ(premultiplied, premultipliedBefore);
        EXPECT_EQ(straight, straightBefore);
    }
}

TEST(ImageOps, CallsOnManyThreadsAtOnceOnOneSourceGiveTheSameResults) {
    const QImage source = NoisyImage(QSize(150, 110), true);
    for (const Operation& operation : Operations()) {
        SCOPED_TRACE(operation.name);
        std::vector<std::future<QImage>> results;
        // std::async takes its own copies of the callable and of the source, so all four threads
        // and this one work from the same shared pixels at once.
        for (int i = 0; i < 4; ++i)
            results.push_back(std::async(std::launch::async, operation.run, source));
        // Computed while the threads may still be running, so it also overlaps with them.
        const QImage expected = operation.run(source);
        for (auto& result : results) EXPECT_EQ(result.get(), expected);
    }
}

TEST(ImageOps, EmptyInputOrBadArgumentsGiveAnEmptyImage) {
    const QImage picture = SmoothImage(QSize(20, 10));
    // Non-finite angles, which Rotate must turn away with an empty image.
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const double infinite = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<std::string, QImage>> cases = {
        {"Lanczos of nothing", ResizeLanczos(QImage(), {QSize(10, 10)})},
        {"Lanczos to no width", ResizeLanczos(picture, {QSize(0, 10)})},
        {"Lanczos to a negative size", ResizeLanczos(picture, {QSize(-5, -5)})},
        {"Lanczos to an invalid size", ResizeLanczos(picture, {QSize()})},
        {"nearest of nothing", ResizeNearest(QImage(), {QSize(10, 10)})},
        {"nearest to no height", ResizeNearest(picture, {QSize(10, 0)})},
        {"rotate nothing", Rotate(QImage(), {30, true})},
        {"rotate by NaN", Rotate(picture, {notANumber, true})},
        {"rotate by infinity", Rotate(picture, {infinite, false})},
        {"grayscale of nothing", Grayscale(QImage())},
        {"opacity of nothing", Opacity(QImage(), {100})},
        {"opacity below 0", Opacity(picture, {-1})},
        {"opacity above 255", Opacity(picture, {256})},
    };
    // Every case must be a null image, not merely an image of zero size.
    for (const auto& [name, result] : cases) EXPECT_TRUE(result.isNull()) << name;
}
