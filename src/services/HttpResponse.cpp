/*
 * Reads single headers of an answer that has already been received, and pulls the charset out of
 * its Content-Type.
 */
#include "HttpResponse.h"

// Linear scan in received order, so a repeated header yields its first value.
QByteArray HttpResponse::Header(QByteArrayView name) const {
    for (const auto& [key, value] : headers)
        if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
    return {};
}

QByteArray HttpResponse::Charset() const {
    // For "text/html; charset=\"UTF-8\"", the media type has no "=" and is skipped, and the second
    // parameter gives UTF-8.
    for (const QByteArray& parameter : Header("Content-Type").split(';')) {
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.first(equals).trimmed().toLower() != "charset") continue;
        QByteArray value = parameter.sliced(equals + 1).trimmed();
        // A value that starts with a quote loses its first and last character.
        if (value.size() >= 2 && (value.startsWith('"') || value.startsWith('\'')))
            value = value.sliced(1, value.size() - 2);
        return value.trimmed();
    }
    return {};
}
