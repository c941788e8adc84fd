/*
 * Checks how parsed answers are judged. DecodeFacebookAnswer reports failure only when the top
 * level is an object with an error member, then reads message, type, code and error_subcode from
 * it with empty or zero defaults; DecodeInstagramStatus picks a status from meta.code and
 * meta.error_type.
 */
#include "ServiceAnswers.h"

#include <gtest/gtest.h>

TEST(ServiceAnswers, FacebookErrorEnvelopes) {
    struct Case {
        QByteArray answer;
        bool ok;
        QString message, type;
        int code, subcode;
    };
    // Answers that are not JSON, empty or an array count as ok; a null or string error still fails
    // but leaves every field empty, and a code sent as text is read as a number.
    const std::vector<Case> cases = {
        {"plain text, not JSON", true, "", "", 0, 0},
        {"", true, "", "", 0, 0},
        {R"({"data": []})", true, "", "", 0, 0},
        {R"([{"error": {"code": 1}}])", true, "", "", 0, 0},
        {R"({"error": {"message": "Error validating access token", "type": "OAuthException",
                       "code": 190, "error_subcode": 463}})",
         false, "Error validating access token", "OAuthException", 190, 463},
        {R"({"error": {"message": "Busy", "code": "17"}})", false, "Busy", "", 17, 0},
        {R"({"error": "not an object"})", false, "", "", 0, 0},
        {R"({"error": null})", false, "", "", 0, 0},
    };
    for (const Case& c : cases) {
        const TFacebookResponse response = DecodeFacebookAnswer(ParseJson(c.answer));
        EXPECT_EQ(response.ok, c.ok) << c.answer.toStdString();
        EXPECT_EQ(response.message, c.message) << c.answer.toStdString();
        EXPECT_EQ(response.type, c.type) << c.answer.toStdString();
        EXPECT_EQ(response.code, c.code) << c.answer.toStdString();
        EXPECT_EQ(response.error_subcode, c.subcode) << c.answer.toStdString();
    }
}

TEST(ServiceAnswers, InstagramStatusFromMeta) {
    // The status numbers are the ones callers compare against.
    const std::vector<std::pair<QByteArray, int>> cases = {
        {"not JSON", 1},
        {"{}", 1},
        {R"({"data": []})", 1},
        {R"({"meta": null})", 1},
        {R"({"meta": {"code": 200}})", 0},
        {R"({"meta": {"code": "200"}, "data": []})", 0},
        {R"({"meta": {"code": 400, "error_type": "OAuthAccessTokenException"}})", 2},
        {R"({"meta": {"code": 400, "error_type": "APINotAllowedError"}})", 3},
        {R"({"meta": {"code": 400, "error_type": "OAuthParameterException"}})", 4},
        {R"({"meta": {"code": 400, "error_type": "oauthparameterexception"}})", 1},
        {R"({"meta": {"code": 400, "error_type": "OAuthRateLimitException"}})", 1},
        {R"({"meta": {"code": 400}})", 1},
        {R"({"meta": {"code": 420, "error_type": "OAuthParameterException"}})", 5},
        {R"({"meta": {"code": 530}})", 6},
        {R"({"meta": {"code": 500}})", 1},
        {R"({"meta": {"code": 200.5}})", 1},
    };
    for (const auto& [answer, status] : cases)
        EXPECT_EQ(int(DecodeInstagramStatus(ParseJson(answer))), status) << answer.toStdString();
}
