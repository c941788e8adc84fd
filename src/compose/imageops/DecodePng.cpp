#include "DecodePng.h"

#include "DecodeLimits.h"
#include "DecodePlainPng.h"

#include <QSysInfo>

#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace {

// libpng's own side limit is a million; the pixel bound decides before that matters.
constexpr png_uint_32 MaxPngSide = 1 << 20;

struct PngSource {
    QByteArrayView bytes;
    qsizetype offset = 0;
};

// Everything the decoding touches lives here, outside the frame that calls setjmp, so that a
// jump back leaves nothing in an indeterminate state and skips no destructor.
struct PngDecoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PngSource source;
    QImage image;
    std::vector<png_bytep> rows;
    // No alpha channel and no tRNS: every pixel gets the opaque filler, so the straight pixels
    // are already premultiplied.
    bool opaque = false;
};

[[noreturn]] void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > size_t(source->bytes.size() - source->offset)) png_error(png, "cut short");
    std::memcpy(out, source->bytes.data() + source->offset, length);
    source->offset += qsizetype(length);
}

// Reads the whole picture into d.image as straight-alpha ARGB32 (premultiplied when opaque). Only
// libpng calls and plain values here: libpng's errors jump back to the setjmp below.
bool DecodeStraight(PngDecoding& d) {
    if (setjmp(png_jmpbuf(d.png))) return false;
    png_set_read_fn(d.png, &d.source, ReadBytes);
    png_set_user_limits(d.png, MaxPngSide, MaxPngSide);
    png_read_info(d.png, d.info);
    const png_uint_32 width = png_get_image_width(d.png, d.info);
    const png_uint_32 height = png_get_image_height(d.png, d.info);
    if (qint64(width) * height > MaxDecodedPixels) return false;
    d.opaque = (png_get_color_type(d.png, d.info) & PNG_COLOR_MASK_ALPHA) == 0 &&
               !png_get_valid(d.png, d.info, PNG_INFO_tRNS);

    png_set_expand(d.png);  // palette to RGB, gray below 8 bits to 8, tRNS to alpha
    png_set_strip_16(d.png);
    png_set_gray_to_rgb(d.png);
    // The byte order of a 32-bit QImage pixel in memory, opaque where the file has no alpha.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        png_set_bgr(d.png);
        png_set_filler(d.png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(d.png);
        png_set_filler(d.png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    if (png_get_rowbytes(d.png, d.info) != size_t(width) * 4) return false;

    d.image = QImage(int(width), int(height),
                     d.opaque ? QImage::Format_ARGB32_Premultiplied : QImage::Format_ARGB32);
    if (d.image.isNull()) return false;
    d.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) d.rows[y] = d.image.scanLine(int(y));
    png_read_image(d.png, d.rows.data());
    return true;
}

}  // namespace

QImage DecodePng(QByteArrayView bytes) {
    if (std::optional<QImage> plain = DecodePlainPng(bytes)) return *std::move(plain);
    return DecodePngWithLibpng(bytes);
}

QImage DecodePngWithLibpng(QByteArrayView bytes) {
    PngDecoding d;
    d.source.bytes = bytes;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!d.png) return {};
    d.info = png_create_info_struct(d.png);
    const bool decoded = d.info && DecodeStraight(d);
    png_destroy_read_struct(&d.png, &d.info, nullptr);
    if (!decoded) return {};
    if (!d.opaque) d.image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return d.image;
}
