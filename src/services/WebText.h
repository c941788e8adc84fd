#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Texts of web requests and answers. Joining lines with a separator is QStringList::join.

// UTF-8, every byte outside letters, digits and "-._~" as "%XX" (upper-case hexadecimal).
QString UrlEncode(const QString& text);

// The value of the first name=value piece (pieces joined by "&", after the first "?" when there
// is one) whose name is exactly `name`; not decoded. None when no piece has that name.
std::optional<QString> QueryValue(const QString& name, const QString& addressOrAnswer);

// Lines of a text cut at every occurrence of the separator (case-insensitive) and at every line
// break (CR LF, CR or LF); empty pieces are kept. The empty text has no lines.
QStringList SplitAtSeparator(const QString& text, const QString& separator);
