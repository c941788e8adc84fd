#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>

// Buffers for the pixels of pictures that are decoded one after another. A buffer whose picture
// is gone waits to be handed out again, instead of going back to the system at once (as blocks of
// a megabyte and more do, see MemoryPolicy.h) and being taken anew, which costs a page fault and
// a cleared page every 4 KiB: some 3 % of the CPU of a cycle of camera photos. Buffers of at most
// 16 MiB in all wait, the longest waiting go first; ReleaseIdlePixelBuffers gives all of them
// back, as a cycle ends. Safe on any thread; a picture may be dropped on another thread than it
// was made. One set for the process, as for the allocator it stands in front of: a buffer
// outlives the call, the renderer and the thread that took it.

// An image of the size and format on such a buffer, which goes back when the last copy of the
// image is gone. It behaves as any image: painting on it changes it in place, and a conversion to
// another format makes a new image. Null when the size is empty or memory runs out.
QImage PooledImage(QSize size, QImage::Format format);

// Work memory of at least `bytes` from the same buffers, given back with the object.
class PooledBytes {
public:
    explicit PooledBytes(std::size_t bytes);
    ~PooledBytes();
    PooledBytes(const PooledBytes&) = delete;
    PooledBytes& operator=(const PooledBytes&) = delete;

    uchar* Data() const { return m_data; }  // null when memory ran out

private:
    uchar* m_data;
};

void ReleaseIdlePixelBuffers();

// What waits for its next use, in bytes.
std::size_t IdlePixelBufferBytes();
