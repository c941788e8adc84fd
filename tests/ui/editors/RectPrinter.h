#pragma once

#include <QRect>

#include <ostream>

// GoogleTest shows a rectangle as "10,20 800x600".
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.left() << ',' << rect.top() << ' ' << rect.width() << 'x' << rect.height();
}
