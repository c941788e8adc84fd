#pragma once

#include <QFile>

#include <cstdio>  // jpeglib.h needs FILE
#include <vector>

#include <jpeglib.h>

// A libjpeg source that reads an open file a block at a time, so that a photo of some megabytes
// is never held whole in memory. At most `limit` bytes are read; a file that ends early (or goes
// on past the limit) ends in a fake end marker after libjpeg's "premature end" warning, as
// libjpeg's own memory source does.
struct JpegFileSource {
    jpeg_source_mgr manager{};  // first, so that libjpeg's pointer to it is one to the whole
    QFile* file = nullptr;
    qint64 limit = 0;
    std::vector<JOCTET> block;
};

// Makes the source libjpeg's for the decompression; the source and its file must outlive it.
void UseJpegFileSource(j_decompress_ptr info, JpegFileSource& source, QFile& file, qint64 limit);
