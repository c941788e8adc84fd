/*
 * Encodes form fields for application/x-www-form-urlencoded bodies. FormUrlEncoded joins the
 * pairs, and AppendEncoded encodes each name and value byte by byte.
 */
#include "FormEncoding.h"

namespace {

bool KeptAsIs(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '-' || c == '.' || c == '_';
}

void AppendEncoded(QByteArray& out, const QString& text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : text.toUtf8()) {
        if (KeptAsIs(c)) {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            // The unsigned cast keeps UTF-8 bytes of 0x80 and above positive for the nibble
            // lookup, so "é" becomes "%C3%A9".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        }
    }
}

}  // namespace

QByteArray FormUrlEncoded(const HttpForm& fields) {
    QByteArray out;
    for (const HttpFormField& field : fields) {
        // "&" goes only between pairs; no fields give an empty body.
        if (!out.isEmpty()) out += '&';
        AppendEncoded(out, field.name);
        out += '=';
        AppendEncoded(out, field.value);
    }
    return out;
}
