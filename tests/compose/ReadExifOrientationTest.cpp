/*
 * Runs ReadExifOrientation over hand-built EXIF payloads and expects the orientation that the
 * payload's orientation tag names. Payloads cover both byte orders, a tag after other entries, and
 * a tag that is absent, out of range, of another type or count. They also cover malformed headers,
 * offsets and entry counts. Every failing case must come back as Upright rather than as a misread.
 * The payloads come from the shared test file helpers.
 */
#include "TestImageFiles.h"
#include "imageops/ReadExifOrientation.h"

#include <gtest/gtest.h>

namespace {

struct OrientationCase {
    const char* name;
    QByteArray payload;
    ExifOrientation expected;
};

// The payload with four bytes at the offset (counted from the TIFF header) replaced.
QByteArray Patched(QByteArray payload, int tiffOffset, const QByteArray& bytes) {
    // The TIFF header starts after the payload's six-byte EXIF header, so tiffOffset 0 is the byte
    // order, 2 the magic number and 4 the offset of IFD0. As many bytes as `bytes` holds are
    // overwritten, and the payload keeps its length.
    payload.replace(6 + tiffOffset, bytes.size(), bytes);
    return payload;
}

TEST(ReadExifOrientation, FindsTheTagOrFallsBackToUpright) {
    const QByteArray intel6 = OrientationPayload(false, 6);
    const QByteArray tagsBefore = ExifPayload(true, {{0x010F, AsciiType, 6, 0x40},
                                                     {0x0110, AsciiType, 8, 0x48},
                                                     {OrientationTag, ShortType, 1, 8}});
    const QByteArray noOrientation = ExifPayload(false, {{0x010F, AsciiType, 6, 0x40}});
    // Values 0 and 9 lie outside the eight EXIF orientations. Type 4 is a TIFF LONG where a SHORT
    // is needed. "cut inside the entry" keeps the 6-byte EXIF header, the 8-byte TIFF header, the
    // 2-byte entry count and only 9 of the 12 bytes of the first IFD entry.
    const OrientationCase cases[] = {
        {"Intel order", intel6, ExifOrientation::Rotate90},
        {"Motorola order", OrientationPayload(true, 6), ExifOrientation::Rotate90},
        {"Motorola 180", OrientationPayload(true, 3), ExifOrientation::Rotate180},
        {"Intel 270", OrientationPayload(false, 8), ExifOrientation::Rotate270},
        {"mirror", OrientationPayload(true, 2), ExifOrientation::MirrorHorizontal},
        {"transverse", OrientationPayload(false, 7), ExifOrientation::Transverse},
        {"after other tags", tagsBefore, ExifOrientation::Rotate270},
        {"no orientation tag", noOrientation, ExifOrientation::Upright},
        {"value 0", OrientationPayload(false, 0), ExifOrientation::Upright},
        {"value 9", OrientationPayload(true, 9), ExifOrientation::Upright},
        {"long instead of short", ExifPayload(false, {{OrientationTag, 4, 1, 6}}),
         ExifOrientation::Upright},
        {"two values", ExifPayload(false, {{OrientationTag, ShortType, 2, 6}}),
         ExifOrientation::Upright},
        {"empty", QByteArray(), ExifOrientation::Upright},
        {"XMP, not EXIF", QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34),
         ExifOrientation::Upright},
        {"header without its second zero", QByteArray("Exif\0", 5) + intel6.mid(6),
         ExifOrientation::Upright},
        {"unknown byte order", Patched(intel6, 0, "XX"), ExifOrientation::Upright},
        {"wrong magic number", Patched(intel6, 2, QByteArray("\x2B\x00", 2)),
         ExifOrientation::Upright},
        {"IFD0 beyond the end", Patched(intel6, 4, QByteArray("\x00\xFF\xFF\x7F", 4)),
         ExifOrientation::Upright},
        {"IFD0 at the last byte", Patched(intel6, 4, QByteArray("\x19\x00\x00\x00", 4)),
         ExifOrientation::Upright},
        {"more entries claimed than present", Patched(noOrientation, 8, QByteArray("\xFF\xFF", 2)),
         ExifOrientation::Upright},
        {"cut inside the entry", intel6.left(6 + 8 + 2 + 9), ExifOrientation::Upright},
    };
    // SCOPED_TRACE puts the case's name into any failure message raised inside the loop body.
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of exactly the payload's size, so that a read past its end shows up under the
        // address sanitizer of the fuzz build too.
        const QByteArray exact(c.payload.constData(), c.payload.size());
        // The reader gets the exact-size copy, not the case's own array.
        EXPECT_EQ(ReadExifOrientation(exact), c.expected);
    }
}

}  // namespace
