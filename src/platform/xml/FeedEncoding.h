#pragma once

#include <QByteArray>

namespace platform::xml_detail {

// The encoding to read a feed in, as browsers choose it: the document's byte-order mark, else
// the encoding its XML declaration names, else the charset of the HTTP answer, else UTF-8.
// ISO-8859-1 and US-ASCII labels give Windows-1252, whose extra characters (curly quotes, dashes)
// such feeds hold in practice. Empty when the parser's own detection gives the same answer (a
// byte-order mark, a declaration of any other encoding, or nothing at all).
QByteArray FeedEncoding(const QByteArray& document, const QByteArray& httpCharset);

}  // namespace platform::xml_detail
