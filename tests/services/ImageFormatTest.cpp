/*
 * Checks SniffImageExtension in two modes. By default, and with ImageCheck::SignatureOnly, the
 * extension comes from leading byte signatures alone. ImageCheck::Decodable also needs the bytes
 * to decode as that kind of picture. The byte inputs are either real encoded pictures from
 * TestPictures or signatures padded with filler.
 */
#include "ImageFormat.h"
#include "TestPictures.h"


#include <gtest/gtest.h>

namespace {

// Grows head to size bytes with a filler byte, so the signature at the front is the only
// meaningful content.
QByteArray Padded(QByteArray head, qsizetype size) {
    head.append(size - head.size(), '\x5a');
    return head;
}

}  // namespace

// The first case has exactly 8 bytes and gets no extension, while the same kind of signature
// padded to 9 bytes is recognised. So sniffing needs more than 8 bytes. Matching is
// case-sensitive: "bm" is not "BM".
TEST(ImageFormat, ExtensionFromTheLeadingBytes) {
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {QByteArray::fromHex("ffd8ffe000104a46"), ""},  // exactly 8 bytes: too short
        {Padded(QByteArray::fromHex("ffd8"), 9), ".jpg"},
        {Padded(QByteArray::fromHex("89504e470d0a1a0a"), 9), ".png"},
        {Padded(QByteArray::fromHex("89504e470d0a1a0b"), 16), ""},
        {Padded("GIF89a", 9), ".gif"},
        {Padded("GIF87a", 9), ".gif"},
        {Padded("BM", 9), ".bmp"},
        {Padded("RIFF\x10\0\0\0WEBP", 16), ""},
        {Padded(QByteArray::fromHex("ffd9"), 16), ""},
        {Padded("bm", 16), ""},
        {QByteArray(), ""},
    };
    for (const auto& [bytes, extension] : cases)
        EXPECT_EQ(SniffImageExtension(bytes), extension) << bytes.toHex().toStdString();
}

TEST(ImageFormat, DecodableCheckNeedsARealPictureOfThatKind) {
    QByteArray pngAsBitmap = EncodedPicture("PNG", 4);
    // A real PNG whose first two bytes are overwritten. Its signature now reads as a bitmap, but
    // it cannot decode as one.
    pngAsBitmap.replace(0, 2, "BM");
    struct Case {
        QByteArray bytes;
        QString bySignature, whenDecodable;
    };
    const std::vector<Case> cases = {
        {EncodedPicture("JPEG", 4), ".jpg", ".jpg"},
        {EncodedPicture("PNG", 4), ".png", ".png"},
        {EncodedPicture("BMP", 4), ".bmp", ".bmp"},
        {OnePixelGif, ".gif", ".gif"},
        {Padded(QByteArray::fromHex("ffd8"), 64), ".jpg", ""},
        {Padded(QByteArray::fromHex("89504e470d0a1a0a"), 64), ".png", ""},
        {Padded("GIF89a", 64), ".gif", ""},
        {pngAsBitmap, ".bmp", ""},
        {EncodedPicture("PNG", 4).left(40), ".png", ""},  // cut off before the pixels
    };
    // Every case runs under both modes. Signature-only matches the prefix, while Decodable gives
    // an empty extension for padded fakes, the relabelled PNG and a PNG cut before its pixels.
    for (const Case& c : cases) {
        EXPECT_EQ(SniffImageExtension(c.bytes, ImageCheck::SignatureOnly), c.bySignature)
            << c.bytes.left(16).toHex().toStdString();
        EXPECT_EQ(SniffImageExtension(c.bytes, ImageCheck::Decodable), c.whenDecodable)
            << c.bytes.left(16).toHex().toStdString();
    }
}
