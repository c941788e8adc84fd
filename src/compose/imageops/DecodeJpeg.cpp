#include "DecodeJpeg.h"

#include "CentredSquare.h"
#include "DecodeLimits.h"
#include "JpegFileSource.h"
#include "OrientImage.h"
#include "PixelBuffers.h"
#include "ReadExifOrientation.h"
#include "ResizeLanczos.h"

#include <QFile>
#include <QRgb>
#include <QSysInfo>

#include <algorithm>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jerror.h>
#include <jpeglib.h>

namespace {

constexpr int Eighths = 8;
constexpr int RowsPerRead = 16;
// Blocks decoded beyond a crop on each side, in iMCUs: smoothed chroma upsampling reads the
// neighbouring chroma samples, so the pixels at the crop's edge come out as in a whole decode.
constexpr int CropMarginMcus = 2;

// The error manager first, so that libjpeg's pointer to it is a pointer to the whole.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool singleScan;  // known once the header is read
};

// Everything the decoding touches lives here, outside the frame that calls setjmp, so that a
// jump back leaves nothing in an indeterminate state and skips no destructor.
struct JpegDecoding {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    // Where the bytes come from: the file's source when it has a file, else the bytes.
    JpegFileSource fileSource;
    QFile* file = nullptr;
    QByteArrayView bytes;
    QImage image;
    // The part of image that the caller gets, in stored (not yet turned) pixels.
    QRect window;
    bool centredSquare = false;
    QSize target;
    ExifOrientation orientation = ExifOrientation::Upright;
    bool cmyk = false;
};

[[noreturn]] void Abandon(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings that leave every pixel decoded: stray bytes between segments, unknown marker versions,
// a broken colour profile, and a file that ends without its end marker after the last data of
// its only scan (were any data missing, the scan would warn that its segment ends early). The
// others (a segment ends early, bad entropy codes, a file of several scans that ends early, where
// a whole later scan may be missing without another warning) mean that libjpeg fills part of the
// picture with grey or leaves it coarse. Such a picture is not a success: an empty result lets
// the caller try again once the file is whole.
bool LeavesPictureWhole(const JpegErrors& errors) {
    switch (errors.manager.msg_code) {
        case JWRN_EXTRANEOUS_DATA:
        case JWRN_ADOBE_XFORM:
        case JWRN_JFIF_MAJOR:
        case JWRN_BOGUS_ICC:
            return true;
        case JWRN_JPEG_EOF:
            return errors.singleScan;
        default:
            return false;
    }
}

void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && !LeavesPictureWhole(*reinterpret_cast<JpegErrors*>(info->err))) Abandon(info);
}

void Silent(j_common_ptr) {}

void OnProgress(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > MaxJpegScans) Abandon(info);
}

ExifOrientation OrientationFromMarkers(jpeg_saved_marker_ptr marker) {
    for (; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1) continue;
        const QByteArrayView payload(marker->data, qsizetype(marker->data_length));
        if (payload.startsWith(QByteArrayView("Exif\0\0", 6))) return ReadExifOrientation(payload);
    }
    return ExifOrientation::Upright;
}

// The stored pixel that the upright picture shows at the point (the inverse of OrientImage).
QPoint StoredPoint(const QPoint& shown, const QSize& stored, ExifOrientation orientation) {
    const int lastX = stored.width() - 1, lastY = stored.height() - 1;
    switch (orientation) {
        case ExifOrientation::Upright:
            return shown;
        case ExifOrientation::MirrorHorizontal:
            return {lastX - shown.x(), shown.y()};
        case ExifOrientation::Rotate180:
            return {lastX - shown.x(), lastY - shown.y()};
        case ExifOrientation::MirrorVertical:
            return {shown.x(), lastY - shown.y()};
        case ExifOrientation::Transpose:
            return {shown.y(), shown.x()};
        case ExifOrientation::Rotate90:
            return {shown.y(), lastY - shown.x()};
        case ExifOrientation::Transverse:
            return {lastX - shown.y(), lastY - shown.x()};
        case ExifOrientation::Rotate270:
            return {lastX - shown.y(), shown.x()};
    }
    return shown;
}

// The stored pixels that the upright picture shows in the rectangle.
QRect StoredRect(const QRect& shown, const QSize& stored, ExifOrientation orientation) {
    const QPoint a = StoredPoint(shown.topLeft(), stored, orientation);
    const QPoint b = StoredPoint(shown.bottomRight(), stored, orientation);
    // Corner to corner by hand: QRect::normalized() keeps the width, not the corner pixels.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

// Decodes the rows and columns of the output that cover d.window (all of them without a crop),
// with a margin, into d.image, and makes d.window relative to d.image. libjpeg widens a column
// crop to whole iMCUs; rows above are skipped (entropy-decoded only), rows below never read.
bool ReadWindow(JpegDecoding& d) {
    const QSize full(int(d.info.output_width), int(d.info.output_height));
    const int mcuWidth = d.info.max_h_samp_factor * d.info.min_DCT_scaled_size;
    const int mcuHeight = d.info.max_v_samp_factor * d.info.min_DCT_scaled_size;
    const QRect wanted = d.window;
    auto left = JDIMENSION(std::max(0, wanted.left() - CropMarginMcus * mcuWidth));
    auto width =
        JDIMENSION(std::min(full.width(), wanted.right() + 1 + CropMarginMcus * mcuWidth)) - left;
    if (int(width) < full.width()) jpeg_crop_scanline(&d.info, &left, &width);
    const int top = std::max(0, wanted.top() - CropMarginMcus * mcuHeight);
    const int bottom = std::min(full.height(), wanted.bottom() + 1 + CropMarginMcus * mcuHeight);
    if (top > 0 && jpeg_skip_scanlines(&d.info, JDIMENSION(top)) != JDIMENSION(top)) return false;
    d.image = PooledImage(QSize(int(d.info.output_width), bottom - top),
                          QImage::Format_ARGB32_Premultiplied);
    if (d.image.isNull()) return false;
    while (int(d.info.output_scanline) < bottom) {
        JSAMPROW rows[RowsPerRead];
        const int first = int(d.info.output_scanline) - top;
        const int count = std::min(RowsPerRead, d.image.height() - first);
        for (int i = 0; i < count; ++i) rows[i] = d.image.scanLine(first + i);
        if (jpeg_read_scanlines(&d.info, rows, JDIMENSION(count)) == 0) return false;
    }
    d.window = wanted.translated(-int(left), -top);
    return true;
}

// Decodes into d.image at the chosen DCT scale, still as stored (not turned) and, for CMYK, with
// the four inks in each pixel. Only libjpeg calls and plain values here: libjpeg's errors jump
// back to the setjmp below.
bool DecodeScaled(JpegDecoding& d, const SizeLimit& limit) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    if (d.file)
        UseJpegFileSource(&d.info, d.fileSource, *d.file, MaxPictureFileBytes);
    else
        jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(d.bytes.data()),
                     static_cast<unsigned long>(d.bytes.size()));
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF);
    if (jpeg_read_header(&d.info, TRUE) != JPEG_HEADER_OK) return false;
    d.errors.singleScan = !jpeg_has_multiple_scans(&d.info);

    d.orientation = OrientationFromMarkers(d.info.marker_list);
    const QSize stored(int(d.info.image_width), int(d.info.image_height));
    const bool swaps = SwapsSides(d.orientation);
    const QSize shown = LimitedSize(swaps ? stored.transposed() : stored, limit);
    d.target = swaps ? shown.transposed() : shown;

    d.info.scale_num = unsigned(JpegScaleEighths(stored, d.target));
    d.info.scale_denom = Eighths;
    d.cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    // The byte order of a 32-bit QImage pixel in memory.
    const J_COLOR_SPACE rgb =
        QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    d.info.out_color_space = d.cmyk ? JCS_CMYK : rgb;
    jpeg_calc_output_dimensions(&d.info);
    if (qint64(d.info.output_width) * d.info.output_height > MaxDecodedPixels) return false;
    // A picture that is resized after decoding does not show the finer chroma interpolation;
    // without it libjpeg-turbo upsamples and converts the colours in one faster step.
    const QSize decoded(int(d.info.output_width), int(d.info.output_height));
    d.info.do_fancy_upsampling = decoded == d.target;

    d.info.mem->max_memory_to_use = MaxJpegWorkingBytes;
    d.progress.progress_monitor = OnProgress;
    d.info.progress = &d.progress;
    if (!jpeg_start_decompress(&d.info)) return false;
    d.window = d.centredSquare
                   ? StoredRect(CentredSquareRect(swaps ? decoded.transposed() : decoded), decoded,
                                d.orientation)
                   : QRect(QPoint(0, 0), decoded);
    return ReadWindow(d);
}

// Adobe's CMYK as Photoshop writes it, inverted: each byte is 255 minus the ink.
void CmykToRgb(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        auto* pixels = reinterpret_cast<QRgb*>(line);
        for (int x = 0; x < image.width(); ++x) {
            const uchar* inks = line + 4 * x;
            const int k = inks[3];
            pixels[x] = qRgb(inks[0] * k / 255, inks[1] * k / 255, inks[2] * k / 255);
        }
    }
}

// Decodes from d's bytes or file as args asks.
QImage Decode(JpegDecoding& d, const DecodeJpegArgs& args) {
    d.centredSquare = args.centredSquare;
    d.info.err = jpeg_std_error(&d.errors.manager);
    d.errors.manager.error_exit = Abandon;
    d.errors.manager.emit_message = OnMessage;
    d.errors.manager.output_message = Silent;
    const bool decoded = DecodeScaled(d, args.limit);
    jpeg_destroy_decompress(&d.info);
    if (!decoded) return {};
    if (d.cmyk) CmykToRgb(d.image);
    if (args.centredSquare) return OrientImage(ImageView(d.image, d.window), {d.orientation});
    if (args.dctScaleOnly) return OrientImage(d.image, {d.orientation});
    const QImage resized = ResizeLanczos(d.image, {d.target});
    return OrientImage(resized, {d.orientation});
}

}  // namespace

int JpegScaleEighths(const QSize& stored, const QSize& target) {
    for (int n = 1; n < Eighths; ++n) {
        const auto scaled = [n](int side) { return (qint64(side) * n + Eighths - 1) / Eighths; };
        if (scaled(stored.width()) >= target.width() && scaled(stored.height()) >= target.height())
            return n;
    }
    return Eighths;
}

QImage DecodeJpeg(QByteArrayView bytes, const DecodeJpegArgs& args) {
    JpegDecoding d;
    d.bytes = bytes;
    return Decode(d, args);
}

QImage DecodeJpegFile(const QString& path, const DecodeJpegArgs& args) {
    QFile file(path);
    // Unbuffered: the source reads blocks of its own.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
        file.size() > MaxPictureFileBytes)
        return {};
    JpegDecoding d;
    d.file = &file;
    return Decode(d, args);
}
