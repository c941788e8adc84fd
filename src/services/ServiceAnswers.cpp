/*
 * Decodes the error envelopes of Facebook and Instagram answers into a response struct and a
 * status value. Every field is read through the JsonValues converters, so missing members become
 * empty text or 0.
 */
#include "ServiceAnswers.h"

TFacebookResponse DecodeFacebookAnswer(const JsonTree& answer) {
    TFacebookResponse response;
    const nlohmann::json* error = JsonMember(answer, "error");
    // A missing tree also gives nullptr here, so no answer at all reads as ok.
    if (!error) return response;
    response.ok = false;
    // When "error" is not an object these lookups find nothing, and the fields stay empty or 0.
    response.message = JsonText(JsonMember(*error, "message"));
    response.type = JsonText(JsonMember(*error, "type"));
    response.code = JsonCount(JsonMember(*error, "code"));
    response.error_subcode = JsonCount(JsonMember(*error, "error_subcode"));
    return response;
}

InstagramStatus DecodeInstagramStatus(const JsonTree& answer) {
    const nlohmann::json* meta = JsonMember(answer, "meta");
    if (!meta) return InstagramStatus::OtherError;
    // A code sent as the string "200" counts like the number. A missing code gives 0 and so
    // OtherError.
    switch (JsonCount(JsonMember(*meta, "code"))) {
        case 200:
            return InstagramStatus::Ok;
        case 420:
            return InstagramStatus::RateLimited;
        case 530:
            return InstagramStatus::ServiceUnavailable;
        case 400: {
            const QString errorType = JsonText(JsonMember(*meta, "error_type"));
            if (errorType == QLatin1String("OAuthAccessTokenException"))
                return InstagramStatus::TokenRejected;
            if (errorType == QLatin1String("APINotAllowedError"))
                return InstagramStatus::NotAllowed;
            if (errorType == QLatin1String("OAuthParameterException"))
                return InstagramStatus::BadParameter;
            return InstagramStatus::OtherError;
        }
        default:
            return InstagramStatus::OtherError;
    }
}
