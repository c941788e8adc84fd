/*
 * Builds the byte content of test picture files: a picture split into four solid quarters, its
 * encodings through Qt's writer, a hand-built GIF, an inverted CMYK JPEG written by libjpeg, Exif
 * APP1 payloads spliced into JPEGs, and PNGs written by libpng. Every encoder places the quarters
 * with the same helper, so all files agree on where the split falls. The PNG encoders first turn
 * quarter tuples or seeded noise into rows of integer samples. One writer then packs those rows to
 * the bit depth and passes them to libpng behind its error jump. Failures are reported through
 * gtest rather than returned to the caller.
 */
#include "TestImageFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// Which quarter a pixel is in: 0 top left, 1 top right, 2 bottom left, 3 bottom right.
int QuadrantOf(const QSize& size, int x, int y) {
    // Integer halves give odd sizes' extra column and row to the right and bottom quarters: at 5 x
    // 3 the halves are 2 and 1, so (2, 1) gives 2 + 1 = 3, bottom right.
    return (y >= size.height() / 2 ? 2 : 0) + (x >= size.width() / 2 ? 1 : 0);
}

// libpng write callback: the io pointer is the QByteArray handed to png_set_write_fn, so every
// chunk libpng emits lands at its end.
void AppendPngBytes(png_structp png, png_bytep data, size_t length) {
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// Writing into memory leaves nothing to flush, but libpng is given a flush callback together with
// the write callback.
void FlushNothing(png_structp) {}

// Samples per pixel; grey and palette types both fall to 1, a palette pixel being one index.
int PngChannels(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        default:
            return 1;
    }
}

// One row of samples packed as PNG stores them: most significant bits first below 8 bits,
// big-endian at 16.
std::vector<png_byte> PackRow(const std::vector<int>& samples, int bitDepth) {
    std::vector<png_byte> row;
    if (bitDepth == 16) {
        for (const int sample : samples) {
            // High byte first, as PNG stores 16-bit samples.
            row.push_back(png_byte(sample >> 8));
            row.push_back(png_byte(sample & 0xFF));
        }
    } else if (bitDepth == 8) {
        for (const int sample : samples) row.push_back(png_byte(sample));
    } else {
        // Below 8 bits, samples share bytes, so the row is rounded up to whole bytes and zeroed
        // for OR-ing. At depth 2, sample 1 of value 3 starts at bit 2, is shifted by 8 - 2 - 2 = 4
        // and sets 0x30 in byte 0.
        row.assign((samples.size() * bitDepth + 7) / 8, 0);
        for (size_t i = 0; i < samples.size(); ++i) {
            const size_t bit = i * bitDepth;
            row[bit / 8] |= png_byte(samples[i] << (8 - bitDepth - bit % 8));
        }
    }
    return row;
}

}  // namespace

QImage QuadrantPicture(const QSize& size, const Quadrants& colours) {
    // RGB32 keeps every alpha at 0xFF, which is what makes the picture opaque.
    QImage picture(size, QImage::Format_RGB32);
    // Listed in QuadrantOf's numbering, so its result indexes the colour directly.
    const QRgb quarter[4] = {colours.topLeft, colours.topRight, colours.bottomLeft,
                             colours.bottomRight};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, quarter[QuadrantOf(size, x, y)]);
    return picture;
}

QByteArray EncodeWithQt(const QImage& picture, const char* format, bool progressive) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Quality and progressive scan only matter to formats that use them.
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    // EXPECT rather than ASSERT, since ASSERT cannot leave a function that returns a value; on
    // failure the caller gets whatever bytes were written.
    EXPECT_TRUE(writer.write(picture)) << format << writer.errorString().toStdString();
    return bytes;
}

QByteArray QuadrantGif(const QSize& size) {
    // A minimum code size of 2 gives colour codes 0 to 3, so clear and end are the next two codes,
    // and codes start one bit wider than the minimum.
    constexpr int ClearCode = 4;
    constexpr int EndCode = 5;
    constexpr int CodeBits = 3;
    const QRgb palette[4] = {StoredQuadrants.topLeft, StoredQuadrants.topRight,
                             StoredQuadrants.bottomLeft, StoredQuadrants.bottomRight};
    QByteArray codes;
    quint32 pending = 0;
    int pendingBits = 0;
    // Packs codes least significant bit first, as GIF requires. Clear (4), pixel 0, then clear
    // again: pending grows 4, 4, 4 + (4 << 6) = 260 at 9 bits, byte 0x04 leaves and 1 bit stays.
    const auto put = [&](int code) {
        pending |= quint32(code) << pendingBits;
        pendingBits += CodeBits;
        for (; pendingBits >= 8; pendingBits -= 8, pending >>= 8)
            codes.append(char(pending & 0xFF));
    };
    // Pixels go in row order, with a clear code before every even-numbered one.
    for (int i = 0; i < size.width() * size.height(); ++i) {
        if (i % 2 == 0) put(ClearCode);
        put(QuadrantOf(size, i % size.width(), i / size.width()));
    }
    put(EndCode);
    // The last partial byte goes out with its unused high bits zero.
    if (pendingBits > 0) codes.append(char(pending & 0xFF));

    QByteArray gif("GIF89a");
    const auto put16 = [&gif](int value) {
        gif.append(char(value & 0xFF));
        gif.append(char(value >> 8));
    };
    // Logical screen size, little-endian like every GIF 16-bit field.
    put16(size.width());
    put16(size.height());
    // Flags 0x81 mark a global table of 2^(1 + 1) = 4 entries; the two zero bytes are background
    // index and aspect ratio.
    gif.append("\x81\x00\x00", 3);  // a global table of four colours
    for (const QRgb colour : palette) {
        gif.append(char(qRed(colour)));
        gif.append(char(qGreen(colour)));
        gif.append(char(qBlue(colour)));
    }
    // Image descriptor: one image at (0, 0) covering the whole screen.
    gif.append(char(0x2C));
    put16(0);
    put16(0);
    put16(size.width());
    put16(size.height());
    gif.append(char(0));  // no local table, not interlaced
    gif.append(char(2));  // LZW minimum code size
    // Image data goes in sub-blocks of at most 255 bytes, each led by its length.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append(char(0));     // the end of the picture's blocks
    gif.append(char(0x3B));  // trailer
    return gif;
}

QByteArray CmykJpeg(const QSize& size) {
    const QImage picture = QuadrantPicture(size);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    // jpeg_mem_dest allocates the output buffer itself when out is null and reports its size on
    // finish, hence the free below.
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    // Set before jpeg_set_defaults, which reads in_color_space to choose the output colour space.
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);  // writes the Adobe marker for CMYK
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(size.width()) * 4);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Inverted: a byte of 255 is no ink. No black ink anywhere.
            const QRgb colour = picture.pixel(x, y);
            row[x * 4 + 0] = JSAMPLE(qRed(colour));
            row[x * 4 + 1] = JSAMPLE(qGreen(colour));
            row[x * 4 + 2] = JSAMPLE(qBlue(colour));
            row[x * 4 + 3] = 255;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copied into a QByteArray before libjpeg's malloc-ed buffer is freed.
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
    std::free(out);
    return bytes;
}

QByteArray ExifPayload(bool bigEndian, const QList<IfdEntry>& entries) {
    // The byte order mark decides the order of every value written after it.
    QByteArray tiff(bigEndian ? "MM" : "II");
    const auto put16 = [&tiff, bigEndian](std::uint16_t value) {
        char bytes[2];
        if (bigEndian)
            qToBigEndian(value, bytes);
        else
            qToLittleEndian(value, bytes);
        tiff.append(bytes, 2);
    };
    const auto put32 = [&tiff, bigEndian](std::uint32_t value) {
        char bytes[4];
        if (bigEndian)
            qToBigEndian(value, bytes);
        else
            qToLittleEndian(value, bytes);
        tiff.append(bytes, 4);
    };
    // TIFF magic number, followed by the offset of IFD0.
    put16(42);
    put32(8);  // IFD0 right after the header
    // Each entry takes 12 bytes: tag, type, count and a 4-byte value field.
    put16(std::uint16_t(entries.size()));
    for (const IfdEntry& entry : entries) {
        put16(entry.tag);
        put16(entry.type);
        put32(entry.count);
        // In Motorola order, put32 of orientation 6 would give 00 00 00 06 and a reader taking the
        // first two bytes would see 0, so a short goes in through put16 followed by two bytes of
        // padding.
        if (entry.type == ShortType) {
            put16(std::uint16_t(entry.value));
            put16(0);
        } else {
            put32(entry.value);
        }
    }
    put32(0);  // no IFD1
    // The explicit length keeps both zero bytes, which would otherwise end the literal.
    return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray OrientationPayload(bool bigEndian, int orientation) {
    // A single Orientation entry of one short.
    return ExifPayload(bigEndian, {{OrientationTag, ShortType, 1, std::uint32_t(orientation)}});
}

QByteArray WithApp1(const QByteArray& jpeg, const QByteArray& payload) {
    char length[2];
    // A segment length counts its own two bytes but not the marker, so a 10-byte payload gives 12.
    qToBigEndian(std::uint16_t(payload.size() + 2), length);
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + QByteArray(length, 2) + payload;
    // The first two bytes are the start-of-image marker; the new segment follows them.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

namespace {

// The rows of samples (one list per row, samples of every pixel in turn) written by libpng as the
// layout says.
QByteArray WritePng(const QSize& size, const PngLayout& layout,
                    const std::vector<std::vector<int>>& sampleRows) {
    QByteArray bytes;
    // With no error callbacks given, libpng reports errors by jumping to png_jmpbuf, caught below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> rowPointers;
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    // Each palette entry is split: RGB for PLTE, alpha for tRNS.
    for (const QRgb entry : layout.palette) {
        colours.push_back({png_byte(qRed(entry)), png_byte(qGreen(entry)), png_byte(qBlue(entry))});
        alphas.push_back(png_byte(qAlpha(entry)));
    }
    for (const std::vector<int>& samples : sampleRows)
        rows.push_back(PackRow(samples, layout.bitDepth));
    // The pointers point into the rows' storage, so rows must not change from here on.
    for (auto& row : rows) rowPointers.push_back(row.data());
    // Only plain values are made below this point, so that a jump back from libpng skips no
    // destructor.
    if (setjmp(png_jmpbuf(png))) {
        // Reached only through a jump from libpng; the structs are freed and an empty array is
        // returned.
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "libpng could not write the test picture";
        return {};
    }
    png_set_write_fn(png, &bytes, AppendPngBytes, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), layout.bitDepth,
                 layout.colorType, layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Method 0 is the only PNG filter method; the flags limit the filters libpng may choose.
    if (layout.filters >= 0) png_set_filter(png, 0, layout.filters);
    if (!colours.empty()) {
        png_set_PLTE(png, info, colours.data(), int(colours.size()));
        // As encoders write it: up to the last translucent entry, the rest being opaque.
        const auto translucent =
            std::find_if(alphas.rbegin(), alphas.rend(), [](png_byte a) { return a < 255; });
        if (translucent != alphas.rend())
            png_set_tRNS(png, info, alphas.data(), int(alphas.rend() - translucent), nullptr);
    }
    // Header chunks first, then the pixel rows, then the end chunk.
    png_write_info(png, info);
    // Given the whole image at once, png_write_image makes the Adam7 passes itself when the header
    // asks for interlacing.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace

QByteArray EncodePng(const QSize& size, const PngLayout& layout,
                     const std::array<QList<int>, 4>& quadrantSamples) {
    // Every tuple must hold this many values, or the rows come out with the wrong length.
    const int channels = PngChannels(layout.colorType);
    std::vector<std::vector<int>> rows;
    for (int y = 0; y < size.height(); ++y) {
        std::vector<int> samples;
        for (int x = 0; x < size.width(); ++x) {
            const QList<int>& tuple = quadrantSamples[size_t(QuadrantOf(size, x, y))];
            EXPECT_EQ(tuple.size(), channels);
            samples.insert(samples.end(), tuple.begin(), tuple.end());
        }
        rows.push_back(std::move(samples));
    }
    return WritePng(size, layout, rows);
}

QByteArray EncodeNoisyPng(const QSize& size, const PngLayout& layout) {
    // Fixed seed, so every run writes the same bytes.
    std::mt19937 random(11);
    // The largest sample value, 255 at depth 8 or 1 at depth 1; masking with it keeps gradient
    // plus noise in range. At depth 8, x = 10 and y = 2 give 40 * 255 / 1024 = 9 plus noise of 0
    // to 23.
    const int top = (1 << layout.bitDepth) - 1;
    std::vector<std::vector<int>> rows(size_t(size.height()));
    // Each row holds width times channels samples, one per channel per pixel.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() * PngChannels(layout.colorType); ++x)
            rows[size_t(y)].push_back(((x * 3 + y * 5) * top / 1024 + int(random() % 24)) & top);
    return WritePng(size, layout, rows);
}
