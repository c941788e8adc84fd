/*
 * Posts to Facebook from the post-photo window and turns each response into one
 * FacebookPostOutcome. Both public calls build a request, attach the caller's stop flag, perform
 * it blocking, and pass the response to OutcomeOf. OutcomeOf checks, in order, for a cancel, then
 * for Facebook's error object, then for status 200 and an id.
 */
#include "FacebookUploads.h"

#include "FacebookClient.h"
#include "HttpHelpers.h"
#include "ServiceAddress.h"

namespace {

// Cancelled is tested before the answer is read, so a stopped transfer is never reported as
// NoAnswer. A body of {"id":"  "} with status 200 trims to an empty id and gives NoAnswer with
// "HTTP 200". A transport failure gives NoAnswer with its errorText.
FacebookPostOutcome OutcomeOf(const HttpResponse& response) {
    if (response.failure == HttpFailure::Cancelled)
        return {.kind = FacebookPostOutcome::Kind::Cancelled};
    const FacebookAnswer answer = ReadFacebookAnswer(response);
    if (!answer.decoded.ok)
        return {.kind = FacebookPostOutcome::Kind::Refused, .message = answer.decoded.message};
    const QString id = JsonText(JsonMember(answer.tree, "id")).trimmed();
    if (answer.response.status != 200 || id.isEmpty())
        return {.kind = FacebookPostOutcome::Kind::NoAnswer,
                .message = response.Failed() ? response.errorText
                                             : QStringLiteral("HTTP %1").arg(response.status)};
    return {.kind = FacebookPostOutcome::Kind::Done, .id = id};
}

}  // namespace

FacebookPostOutcome CreateFacebookAlbum(const QString& accessToken, const QString& name,
                                        const QString& message, const QString& userAgent,
                                        const std::atomic<bool>* stopFlag) {
    HttpRequest request = ServiceClientRequest(
        HttpMethod::Post, FacebookAddress() + QStringLiteral("me/albums"), userAgent);
    // A multipart body with the token as a form part, not in the address; message is added only
    // when not empty.
    HttpMultipart parts{{.name = QStringLiteral("access_token"), .value = accessToken.toUtf8()},
                        {.name = QStringLiteral("name"), .value = name.toUtf8()}};
    if (!message.isEmpty())
        parts.append({.name = QStringLiteral("message"), .value = message.toUtf8()});
    request.content = parts;
    request.stopFlag = stopFlag;
    return OutcomeOf(HttpClient::Perform(request));
}

FacebookPostOutcome UploadFacebookPhoto(const QString& filePath, const QString& accessToken,
                                        const QString& message, const QString& albumId,
                                        const QString& userAgent, const std::atomic<bool>* stopFlag,
                                        const HttpClient::UploadProgress& progress) {
    std::optional<HttpRequest> request =
        PostPhotoRequest(filePath, accessToken, message, albumId, userAgent);
    // PostPhotoRequest gives none when the file does not exist, so nothing is sent.
    if (!request) return {.kind = FacebookPostOutcome::Kind::FileGone};
    request->stopFlag = stopFlag;
    // This replaces the request's own total time-out with the ten-minute upload bound.
    request->totalTimeoutMs = UploadTotalTimeoutMs;
    return OutcomeOf(HttpClient::Perform(*request, progress));
}
