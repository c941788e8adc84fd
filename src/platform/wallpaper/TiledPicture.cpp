/*
 * Undoes the tiling of the composed picture: TilingOrigin picks where the tiling starts, and
 * UntiledArea copies any area of the virtual screen out of the tiled picture row by row, wrapping
 * at its edges.
 */
#include "TiledPicture.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// In C++, % keeps the sign of value, so -30 % 100 gives -30; adding the modulus brings it into [0,
// modulus), here 70. modulus must be positive.
int WrappedModulo(int value, int modulus) {
    const int rest = value % modulus;
    return rest < 0 ? rest + modulus : rest;
}

}  // namespace

QPoint TilingOrigin(const WallpaperPicture& picture) {
    for (const WallpaperMonitor& monitor : picture.monitors)
        if (monitor.primary) return monitor.rect.topLeft();
    if (!picture.monitors.isEmpty()) return picture.monitors.first().rect.topLeft();
    return picture.virtualTopLeft;
}

QImage UntiledArea(const QImage& tiled, QPoint origin, const QRect& area) {
    if (tiled.isNull() || area.isEmpty()) return {};
    // RGB32 makes every pixel one quint32, so whole runs of a row can be copied with memcpy.
    const QImage source = tiled.convertToFormat(QImage::Format_RGB32);
    QImage result(area.size(), QImage::Format_RGB32);
    // A result that could not be allocated comes back null, and Write reports it.
    if (result.isNull()) return {};
    const int width = source.width();
    const int height = source.height();
    const int firstColumn = WrappedModulo(area.left() - origin.x(), width);
    for (int y = 0; y < area.height(); ++y) {
        const int sourceRow = WrappedModulo(area.top() + y - origin.y(), height);
        const auto* from = reinterpret_cast<const quint32*>(source.constScanLine(sourceRow));
        auto* to = reinterpret_cast<quint32*>(result.scanLine(y));
        // Each row is the source row from firstColumn on, wrapping to its start as often as the
        // area is wide.
        int column = firstColumn;
        for (int done = 0; done < area.width();) {
            // With width 100, firstColumn 70 and an area 250 wide, the runs are 30 (columns 70 to
            // 99), then 100, 100 and 20.
            const int run = std::min(area.width() - done, width - column);
            std::memcpy(to + done, from + column, size_t(run) * sizeof(quint32));
            done += run;
            column = 0;
        }
    }
    return result;
}

}  // namespace platform
