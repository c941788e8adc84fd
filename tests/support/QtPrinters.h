#pragma once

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
