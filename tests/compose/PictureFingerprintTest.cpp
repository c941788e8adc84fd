// The pictures of the image operations a cycle runs, fingerprinted: a faster way to make them
// must give the very same pixels. Each fingerprint was taken from the straightforward version of
// the operation.
#include "DecodePng.h"
#include "ImageSamples.h"
#include "LoadImage.h"
#include "ResizeLanczos.h"
#include "Rotate.h"
#include "TestImageFiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The first 16 hex digits of the SHA-256 of the size, the format and every pixel's bytes.
QString Fingerprint(const QImage& image) {
    // The size and format go into the hash first, so images with the same bytes but a different
    // shape or format give different fingerprints.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QStringLiteral("%1x%2 %3")
                     .arg(image.width())
                     .arg(image.height())
                     .arg(int(image.format()))
                     .toLatin1());
    // Only width * depth / 8 bytes of each scan line are hashed, so any padding bytes past the
    // last pixel are left out.
    for (int y = 0; y < image.height(); ++y)
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                    qsizetype(image.width()) * image.depth() / 8));
    // The first 16 hex digits of the digest are enough to tell the cases apart.
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// A photo-like JPEG: soft waves under noise, so that every block has detail.
QByteArray PhotoJpeg() {
    // Each channel is three parts smooth picture to one part noise, with integer division, so the
    // encoder finds detail in every block.
    QImage picture = SmoothImage(QSize(803, 597));
    const QImage noise = NoisyImage(picture.size(), false);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb a = picture.pixel(x, y), b = noise.pixel(x, y);
            picture.setPixel(x, y,
                             qRgb((qRed(a) * 3 + qRed(b)) / 4, (qGreen(a) * 3 + qGreen(b)) / 4,
                                  (qBlue(a) * 3 + qBlue(b)) / 4));
        }
    return EncodeWithQt(picture, "JPEG");
}

}  // namespace

TEST(PictureFingerprint, FasterOperationsGiveTheSamePixels) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString jpeg = folder.filePath("photo.jpg");
    QFile file(jpeg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The loading cases read the JPEG from a file, so it is written into a temporary folder that
    // lives for the whole test.
    ASSERT_GT(file.write(PhotoJpeg()), 0);
    file.close();

    const struct {
        const char* what;
        std::function<QImage()> make;
        const char* fingerprint;
    } cases[] = {
        {"an opaque card with holes, turned and grown",
         [] {
             return Rotate(NoisyImage(QSize(120, 90), false), {13.0, true});
         },
         "6df9f0803a721341"},
        {"a translucent picture turned in its own size",
         [] {
             return Rotate(NoisyImage(QSize(61, 47), true), {-7.5, false});
         },
         "ef0615ff4f60c551"},
        {"a shrunk translucent picture",
         [] { return ResizeLanczos(NoisyImage(QSize(150, 150), true), {QSize(86, 86)}); },
         "29a62782c61cf877"},
        {"an enlarged translucent picture",
         [] { return ResizeLanczos(NoisyImage(QSize(37, 23), true), {QSize(101, 64)}); },
         "c6b1a7435625af8c"},
        // Large enough that summing the taps in another order would change some pixels.
        {"a large shrunk picture",
         [] { return ResizeLanczos(NoisyImage(QSize(1503, 1101), true), {QSize(863, 631)}); },
         "f939524a39f2835b"},
        {"a large enlarged picture",
         [] { return ResizeLanczos(NoisyImage(QSize(301, 207), false), {QSize(1013, 697)}); },
         "9ffc95444863fc38"},
        {"a PNG without alpha",
         [] {
             return DecodePng(EncodeWithQt(
                 NoisyImage(QSize(64, 48), false).convertToFormat(QImage::Format_RGB32), "PNG"));
         },
         "830624e160fc8000"},
        {"a PNG with alpha",
         [] { return DecodePng(EncodeWithQt(NoisyImage(QSize(64, 48), true), "PNG")); },
         "020cd55531ef67df"},
        {"a JPEG file's square at its DCT scale",
         [&] {
             // These functions capture the path by reference; they run inside the loop below,
             // while the folder still exists.
             return LoadImage(jpeg, {{120, SizeLimitMode::Cover}, true, true});
         },
         "c138db457c60a0d1"},
        {"a JPEG file's square of the resized picture",
         [&] {
             return LoadImage(jpeg, {{120, SizeLimitMode::Cover}, false, true});
         },
         "aa34cd8b55f52f59"},
        {"a JPEG file fitted",
         [&] {
             return LoadImage(jpeg, {{200, SizeLimitMode::Fit}});
         },
         "812f9033430f552c"},
    };
    // Each operation is judged only by its fingerprint, so a change of even one byte in its pixels
    // fails the case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage image = c.make();
        // A null result fails here, so a failed load is reported as such and not as a wrong
        // fingerprint.
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(Fingerprint(image).toStdString(), c.fingerprint);
    }
}
