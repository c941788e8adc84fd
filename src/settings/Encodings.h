#pragma once

#include <QString>
#include <QStringList>

// The text forms that settings values share.

// Items joined by "," with no spaces; the empty text is the empty list.
QStringList SplitCommaList(const QString& text);
QString JoinCommaList(const QStringList& items);

// Six-digit RRGGBB text to the stored colour order 0x00BBGGRR; 0 (black) for a text that is
// not six hexadecimal digits.
quint32 ColorFromHex(const QString& rrggbb);

// A fresh GUID in registry form: "{8-4-4-4-12}" in upper case, 38 characters; without the
// braces (36 characters) for file names.
QString NewIdentifier(bool withBraces = true);

// The key holding the frames of a frame set: 0 desktop background, 1 screensaver, 2 and 3 logon
// screen; empty for any other code.
QString FramesKeyOfSet(int frameSet);
