#include "PixelBuffers.h"

#include <QPixelFormat>

#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>

namespace {

constexpr std::size_t MaxIdleBytes = std::size_t(16) << 20;
// Smaller blocks come from the allocator's own heap, which keeps them anyway.
constexpr std::size_t MinKeptBytes = std::size_t(1) << 20;
// A waiting buffer serves a request of at least this part of its size, so that a large buffer
// is not tied up by a small picture.
constexpr std::size_t MaxWaste = 2;
// Each buffer begins with its capacity; what follows stays aligned as malloc's blocks are.
constexpr std::size_t HeaderBytes = 16;

std::size_t& Capacity(uchar* data) {
    return *reinterpret_cast<std::size_t*>(data - HeaderBytes);
}

class Pool {
public:
    uchar* Take(std::size_t bytes) {
        {
            const std::lock_guard lock(m_mutex);
            auto best = m_idle.end();
            for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
                const std::size_t capacity = Capacity(*it);
                if (capacity >= bytes && capacity / MaxWaste <= bytes &&
                    (best == m_idle.end() || capacity < Capacity(*best)))
                    best = it;
            }
            if (best != m_idle.end()) {
                uchar* data = *best;
                m_idleBytes -= Capacity(data);
                m_idle.erase(best);
                return data;
            }
        }
        if (bytes > std::numeric_limits<std::size_t>::max() - HeaderBytes) return nullptr;
        auto* block = static_cast<uchar*>(std::malloc(HeaderBytes + bytes));
        if (!block) return nullptr;
        uchar* data = block + HeaderBytes;
        Capacity(data) = bytes;
        return data;
    }

    void Give(uchar* data) {
        std::deque<uchar*> freed;
        {
            const std::lock_guard lock(m_mutex);
            if (Capacity(data) >= MinKeptBytes && Capacity(data) <= MaxIdleBytes) {
                m_idle.push_back(data);
                m_idleBytes += Capacity(data);
            } else {
                freed.push_back(data);
            }
            while (m_idleBytes > MaxIdleBytes) {
                m_idleBytes -= Capacity(m_idle.front());
                freed.push_back(m_idle.front());
                m_idle.pop_front();
            }
        }
        Free(freed);
    }

    void ReleaseIdle() {
        std::deque<uchar*> freed;
        {
            const std::lock_guard lock(m_mutex);
            freed.swap(m_idle);
            m_idleBytes = 0;
        }
        Free(freed);
    }

    std::size_t IdleBytes() {
        const std::lock_guard lock(m_mutex);
        return m_idleBytes;
    }

private:
    // Outside the lock: giving pages back to the system takes a while.
    static void Free(const std::deque<uchar*>& buffers) {
        for (uchar* data : buffers) std::free(data - HeaderBytes);
    }

    std::mutex m_mutex;
    std::deque<uchar*> m_idle;  // the longest waiting first
    std::size_t m_idleBytes = 0;
};

// Never destroyed: a picture kept until the program's statics go may still give its buffer back.
Pool& ThePool() {
    static Pool* const pool = new Pool;
    return *pool;
}

void GiveBack(void* data) {
    ThePool().Give(static_cast<uchar*>(data));
}

}  // namespace

QImage PooledImage(QSize size, QImage::Format format) {
    if (size.isEmpty() || format == QImage::Format_Invalid) return {};
    const qint64 bitsPerPixel = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows of whole 32-bit words, as QImage lays out its own.
    const qint64 bytesPerLine = (size.width() * bitsPerPixel + 31) / 32 * 4;
    if (bytesPerLine > std::numeric_limits<qsizetype>::max() / size.height()) return {};
    uchar* data = ThePool().Take(std::size_t(bytesPerLine * size.height()));
    if (!data) return {};
    QImage image(data, size.width(), size.height(), qsizetype(bytesPerLine), format, GiveBack,
                 data);
    if (image.isNull()) GiveBack(data);
    return image;
}

PooledBytes::PooledBytes(std::size_t bytes) : m_data(ThePool().Take(bytes)) {}

PooledBytes::~PooledBytes() {
    if (m_data) ThePool().Give(m_data);
}

void ReleaseIdlePixelBuffers() {
    ThePool().ReleaseIdle();
}

std::size_t IdlePixelBufferBytes() {
    return ThePool().IdleBytes();
}
