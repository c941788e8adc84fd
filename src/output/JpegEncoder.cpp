/*
 * Encodes a QImage to JPEG in memory with libjpeg and turns libjpeg's fatal errors into an empty
 * result by jumping back into EncodeJpeg. The picture is first brought to RGB888 so that each
 * scanline can be handed to libjpeg as three bytes per pixel.
 */
#include "JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// libjpeg's own error handler ends the process; this one jumps back to the caller.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr info) {
    // The cast holds because base is the first member of ErrorManager, and info->err points at
    // errors.base.
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Drops libjpeg's warnings and trace messages instead of printing them.
void Quiet(j_common_ptr, int) {}

}  // namespace

std::optional<QByteArray> EncodeJpeg(const QImage& image, int quality) {
    if (image.isNull()) return std::nullopt;
    const QImage rgb = image.format() == QImage::Format_RGB888
                           ? image
                           : image.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return std::nullopt;

    jpeg_compress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    errors.base.emit_message = Quiet;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Nothing with a destructor lives between setjmp and a jump back to it.
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return std::nullopt;
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows buffer itself and sets size once compression finishes; the
    // caller frees it with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // A quality of 0 becomes 1 and a quality of 150 becomes 100.
    jpeg_set_quality(&info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray encoded(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return encoded;
}
