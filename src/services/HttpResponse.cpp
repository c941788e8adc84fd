#include "HttpResponse.h"

QByteArray HttpResponse::Header(QByteArrayView name) const {
    for (const auto& [key, value] : headers)
        if (name.compare(key, Qt::CaseInsensitive) == 0) return value;
    return {};
}
