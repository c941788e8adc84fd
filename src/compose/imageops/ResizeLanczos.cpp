#include "ResizeLanczos.h"

// Qt's smooth scaling stands in until the Lanczos-3 filter of our own lands.
QImage ResizeLanczos(const QImage& source, const ResizeLanczosArgs& args) {
    if (source.isNull() || args.size.isEmpty()) return {};
    if (source.size() == args.size) return source;
    return source.scaled(args.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
