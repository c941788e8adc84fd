#include "JpegFileSource.h"

#include <jerror.h>

#include <algorithm>

namespace {

// libjpeg-turbo decodes with its fast Huffman decoder only while a few kilobytes lie ahead in the
// block; at half a megabyte it does so for all but a sliver of each block.
constexpr std::size_t BlockBytes = 512 * 1024;
// What libjpeg sees at the end of a file: an end-of-image marker.
constexpr JOCTET EndMarker[] = {0xFF, JPEG_EOI};

JpegFileSource& SourceOf(j_decompress_ptr info) {
    return *reinterpret_cast<JpegFileSource*>(info->src);
}

void InitSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info) {
    JpegFileSource& source = SourceOf(info);
    const qint64 wanted = std::min<qint64>(qint64(source.block.size()), source.limit);
    const qint64 read =
        wanted > 0 ? source.file->read(reinterpret_cast<char*>(source.block.data()), wanted) : 0;
    if (read <= 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source.manager.next_input_byte = EndMarker;
        source.manager.bytes_in_buffer = sizeof EndMarker;
        return TRUE;
    }
    source.limit -= read;
    source.manager.next_input_byte = source.block.data();
    source.manager.bytes_in_buffer = std::size_t(read);
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    jpeg_source_mgr& manager = SourceOf(info).manager;
    while (std::size_t(count) > manager.bytes_in_buffer) {
        count -= long(manager.bytes_in_buffer);
        FillInputBuffer(info);  // past the end: the end marker again, with its warning
    }
    manager.next_input_byte += count;
    manager.bytes_in_buffer -= std::size_t(count);
}

void TermSource(j_decompress_ptr) {}

}  // namespace

void UseJpegFileSource(j_decompress_ptr info, JpegFileSource& source, QFile& file, qint64 limit) {
    source.file = &file;
    source.limit = limit;
    source.block.resize(BlockBytes);
    source.manager.init_source = InitSource;
    source.manager.fill_input_buffer = FillInputBuffer;
    source.manager.skip_input_data = SkipInputData;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = TermSource;
    source.manager.next_input_byte = nullptr;
    source.manager.bytes_in_buffer = 0;
    info->src = &source.manager;
}
