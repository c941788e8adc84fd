/*
 * Finds the orientation tag in an EXIF APP1 payload by reading the TIFF header and walking the
 * entries of the first IFD. TiffReader reads unsigned values of a given width at an offset in the
 * block's declared byte order. It returns nothing when a read would leave the block, so a
 * malformed or truncated field ends the search with Upright.
 */
#include "ReadExifOrientation.h"

#include <cstdint>
#include <optional>

namespace {

constexpr QByteArrayView ExifHeader("Exif\0\0", 6);
constexpr std::uint16_t TiffMagic = 42;
constexpr std::uint16_t OrientationTag = 0x0112;
constexpr std::uint16_t ShortType = 3;
constexpr qsizetype IfdEntryBytes = 12;

// Bounded reads of the TIFF block in its own byte order.
class TiffReader {
public:
    TiffReader(QByteArrayView tiff, bool bigEndian) : m_tiff(tiff), m_bigEndian(bigEndian) {}

    std::optional<std::uint32_t> Read(qsizetype offset, int bytes) const {
        // Comparing against size - bytes rather than offset + bytes cannot overflow; a block
        // shorter than bytes makes it negative and rejects every offset.
        if (offset < 0 || offset > m_tiff.size() - bytes) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i) {
            // Example: bytes 00 06 read big-endian give 6, and bytes 06 00 read little-endian also
            // give 6.
            const auto byte = std::uint8_t(m_tiff[offset + (m_bigEndian ? i : bytes - 1 - i)]);
            value = value << 8 | byte;
        }
        return value;
    }

private:
    QByteArrayView m_tiff;
    bool m_bigEndian;
};

}  // namespace

ExifOrientation ReadExifOrientation(QByteArrayView app1Payload) {
    if (!app1Payload.startsWith(ExifHeader)) return ExifOrientation::Upright;
    const QByteArrayView tiff = app1Payload.sliced(ExifHeader.size());
    if (!tiff.startsWith("II") && !tiff.startsWith("MM")) return ExifOrientation::Upright;
    const TiffReader reader(tiff, tiff.startsWith("MM"));
    const auto magic = reader.Read(2, 2);
    const auto ifd0 = reader.Read(4, 4);
    if (magic != TiffMagic || !ifd0) return ExifOrientation::Upright;
    const auto entries = reader.Read(*ifd0, 2);
    if (!entries) return ExifOrientation::Upright;
    for (std::uint32_t i = 0; i < *entries; ++i) {
        // Each entry follows the two-byte count: tag, type, count, then a four-byte value field.
        const qsizetype entry = qsizetype(*ifd0) + 2 + qsizetype(i) * IfdEntryBytes;
        const auto tag = reader.Read(entry, 2);
        if (!tag) break;  // the count claims more entries than the block holds
        if (*tag != OrientationTag) continue;
        const auto type = reader.Read(entry + 2, 2);
        const auto count = reader.Read(entry + 4, 4);
        const auto value = reader.Read(entry + 8, 2);  // a single short sits left in the field
        if (type != ShortType || count != 1u || !value || *value < 1 || *value > 8) break;
        return ExifOrientation(*value);
    }
    return ExifOrientation::Upright;
}
