#pragma once

#include "JsonValues.h"

#include <QString>

// The error envelopes of the Facebook and Instagram answers.

struct TFacebookResponse {
    bool ok = true;  // the answer has no member "error" (also when there was no answer)
    QString message;
    QString type;
    int code = 0;
    int error_subcode = 0;
};

TFacebookResponse DecodeFacebookAnswer(const JsonTree& answer);

enum class InstagramStatus {
    Ok = 0,
    OtherError = 1,
    TokenRejected = 2,
    NotAllowed = 3,
    BadParameter = 4,
    RateLimited = 5,
    ServiceUnavailable = 6,
};

// From meta.code and meta.error_type; OtherError when there is no "meta".
InstagramStatus DecodeInstagramStatus(const JsonTree& answer);
