#include "ReceivedMultipart.h"

#include <optional>

namespace {

// Strips one pair of surrounding double quotes after trimming. A lone '"' is kept.
QByteArray Unquoted(QByteArray value) {
    value = value.trimmed();
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

// The parameter of a header value such as `form-data; name="a"; filename="b"`.
QByteArray ParameterOf(const QByteArray& headerValue, const QByteArray& parameter) {
    // Parameter names match case-insensitively and in full, so "name" does not match "filename". A
    // piece with no '=' is skipped, such as the leading "form-data".
    for (const QByteArray& piece : headerValue.split(';')) {
        const qsizetype equals = piece.indexOf('=');
        if (equals > 0 && piece.left(equals).trimmed().toLower() == parameter)
            return Unquoted(piece.mid(equals + 1));
    }
    return {};
}

// A part needs a blank line after its headers; without one, nullopt is returned. Header lines are
// split on '\n', and trimming removes the '\r'.
std::optional<ReceivedPart> PartOf(const QByteArray& text) {
    const qsizetype headEnd = text.indexOf("\r\n\r\n");
    if (headEnd < 0) return std::nullopt;
    ReceivedPart part;
    for (const QByteArray& line : text.left(headEnd).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-disposition") {
            part.name = ParameterOf(value, "name");
            part.fileName = ParameterOf(value, "filename");
        } else if (name == "content-type") {
            part.contentType = value;
        }
    }
    // Skipping 4 bytes passes the "\r\n\r\n" separator.
    part.data = text.mid(headEnd + 4);
    return part;
}

}  // namespace

// Splits a multipart/form-data body into its parts. Any malformed piece yields an empty list, not
// a partial one.
QList<ReceivedPart> ReceivedMultipart(const FakeRequest& request) {
    const QByteArray contentType = request.Header("Content-Type");
    const QByteArray boundary = ParameterOf(contentType, "boundary");
    if (!contentType.startsWith("multipart/form-data") || boundary.isEmpty()) return {};
    const QByteArray& body = request.body;
    const QByteArray delimiter = "--" + boundary;
    if (!body.startsWith(delimiter)) return {};
    QList<ReceivedPart> parts;
    qsizetype at = delimiter.size();
    // Each part runs from the line break after one delimiter to the line break before the next.
    while (body.mid(at, 2) == "\r\n") {
        const qsizetype next = body.indexOf("\r\n" + delimiter, at + 2);
        if (next < 0) return {};
        const std::optional<ReceivedPart> part = PartOf(body.mid(at + 2, next - at - 2));
        if (!part) return {};
        parts.append(*part);
        // Moves past the CR LF and the delimiter to the bytes that say whether another part
        // follows.
        at = next + 2 + delimiter.size();
    }
    return body.mid(at, 2) == "--" ? parts : QList<ReceivedPart>{};
}
