#include "DecodeJpeg.h"

#include "DecodeLimits.h"
#include "OrientImage.h"
#include "ReadExifOrientation.h"
#include "ResizeLanczos.h"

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
    QImage image;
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

// Decodes into d.image at the chosen DCT scale, still as stored (not turned) and, for CMYK, with
// the four inks in each pixel. Only libjpeg calls and plain values here: libjpeg's errors jump
// back to the setjmp below.
bool DecodeScaled(JpegDecoding& d, QByteArrayView bytes, const SizeLimit& limit) {
    if (setjmp(d.errors.jump)) return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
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
    d.image = QImage(int(d.info.output_width), int(d.info.output_height),
                     QImage::Format_ARGB32_Premultiplied);
    if (d.image.isNull()) return false;
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW rows[RowsPerRead];
        const int first = int(d.info.output_scanline);
        const int count = std::min(RowsPerRead, d.image.height() - first);
        for (int i = 0; i < count; ++i) rows[i] = d.image.scanLine(first + i);
        if (jpeg_read_scanlines(&d.info, rows, JDIMENSION(count)) == 0) return false;
    }
    return true;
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

}  // namespace

int JpegScaleEighths(const QSize& stored, const QSize& target) {
    for (int n = 1; n < Eighths; ++n) {
        const auto scaled = [n](int side) { return (qint64(side) * n + Eighths - 1) / Eighths; };
        if (scaled(stored.width()) >= target.width() && scaled(stored.height()) >= target.height())
            return n;
    }
    return Eighths;
}

QImage DecodeJpeg(QByteArrayView bytes, const SizeLimit& limit, bool dctScaleOnly) {
    JpegDecoding d;
    d.info.err = jpeg_std_error(&d.errors.manager);
    d.errors.manager.error_exit = Abandon;
    d.errors.manager.emit_message = OnMessage;
    d.errors.manager.output_message = Silent;
    const bool decoded = DecodeScaled(d, bytes, limit);
    jpeg_destroy_decompress(&d.info);
    if (!decoded) return {};
    if (d.cmyk) CmykToRgb(d.image);
    if (dctScaleOnly) return OrientImage(d.image, {d.orientation});
    const QImage resized = ResizeLanczos(d.image, {d.target});
    return OrientImage(resized, {d.orientation});
}
