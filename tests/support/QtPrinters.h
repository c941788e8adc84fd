#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <ostream>

// GoogleTest shows a QString, and so lists of them, as its text instead of its bytes.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A size as "800x600".
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << 'x' << size.height();
}

// A rectangle as "(x,y 800x600)".
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << '(' << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height()
         << ')';
}
