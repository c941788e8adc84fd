/*
 * Calls Instagram's v1 API by building addresses that carry the access token, performing the
 * requests with the service-client options, and turning every response into an InstagramAnswer
 * through InstagramAnswerOf. Follow lists are collected page by page through the pagination
 * addresses the answers provide. Follow, like and comment calls each send one request and reduce
 * the answer to the result the caller needs.
 */
#include "InstagramClient.h"

#include "HttpClient.h"
#include "HttpHelpers.h"
#include "InstagramJson.h"
#include "ServiceAddress.h"

#include <QSet>

namespace {

// The stop flag is set on top of the service-client options, so the total bound stays at
// DefaultTotalTimeoutMs.
HttpResponse Perform(HttpMethod method, const QString& address, const QString& userAgent,
                     HttpContent content, const std::atomic<bool>* stop) {
    HttpRequest request = ServiceClientRequest(method, address, userAgent);
    request.content = std::move(content);
    request.stopFlag = stop;
    return HttpClient::Perform(request);
}

QString MediaAddress(const QString& mediaId, const QString& what) {
    return InstagramAddress() + QStringLiteral("v1/media/") + mediaId + QLatin1Char('/') + what;
}

// The address must not already have a query, because this appends "?access_token=" followed by the
// token as given.
QString WithToken(const QString& address, const QString& token) {
    return address + QStringLiteral("?access_token=") + token;
}

}  // namespace

// With endpoint "users/self" and parameters "count=5" the result is
// ".../v1/users/self?count=5&access_token=T"; with no parameters it is
// ".../v1/users/self?access_token=T".
QString InstagramEndpointAddress(const QString& endpoint, const QString& parameters,
                                 const QString& token) {
    QString address = InstagramAddress() + QStringLiteral("v1/") + endpoint + QLatin1Char('?');
    if (!parameters.isEmpty()) address += parameters + QLatin1Char('&');
    return address + QStringLiteral("access_token=") + token;
}

// Success needs both the HTTP status and meta.code to be 200. An error status still gets its body
// parsed, because AnswerText passes error bodies through.
InstagramAnswer InstagramAnswerOf(const HttpResponse& response) {
    InstagramAnswer answer;
    answer.httpStatus = response.status;
    answer.tree = ParseJson(AnswerText(response));
    answer.status = DecodeInstagramStatus(answer.tree);
    answer.metaCode = JsonCount(JsonMember(answer.tree, "meta.code"));
    answer.success = answer.httpStatus == 200 && answer.metaCode == 200;
    return answer;
}

InstagramAnswer InstagramGet(const QString& endpoint, const QString& parameters,
                             const QString& token, const RequestBound& bound) {
    return InstagramAnswerOf(
        HttpGet(InstagramEndpointAddress(endpoint, parameters, token), {}, {}, {}, {}, bound));
}

// The code is sent as a url-encoded form. Success is then reset to the HTTP status alone,
// replacing the meta.code test done in InstagramAnswerOf.
InstagramAnswer ExchangeInstagramCode(const QString& clientId, const QString& clientSecret,
                                      const QString& redirectAddress, const QString& code,
                                      const QString& userAgent, const RequestBound& bound) {
    HttpRequest request = ServiceClientRequest(
        HttpMethod::Post, InstagramAddress() + QStringLiteral("oauth/access_token"), userAgent);
    request.content = HttpForm{{QStringLiteral("client_id"), clientId},
                               {QStringLiteral("client_secret"), clientSecret},
                               {QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                               {QStringLiteral("redirect_uri"), redirectAddress},
                               {QStringLiteral("code"), code}};
    request.totalTimeoutMs = bound.totalTimeoutMs;
    request.stopFlag = bound.stopFlag;
    const HttpResponse response = HttpClient::Perform(request);
    InstagramAnswer answer = InstagramAnswerOf(response);
    answer.success = response.status == 200;
    return answer;
}

// Each page's address comes from pagination.next_url as given. The loop ends when an answer has no
// such address, when a page's status is not Ok, or when the stop flag is found set before a
// request. Users gathered before that point are kept, list.status holds the last page's status,
// and an id seen on an earlier page is skipped.
InstagramFollowList FetchInstagramFollowList(const QString& endpoint, const QString& token,
                                             const QString& userAgent,
                                             const std::atomic<bool>* stop) {
    InstagramFollowList list;
    QSet<QString> ids;
    QString address = InstagramEndpointAddress(endpoint, {}, token);
    while (!address.isEmpty()) {
        if (stop && stop->load()) break;
        const InstagramAnswer answer =
            InstagramAnswerOf(Perform(HttpMethod::Get, address, userAgent, std::monostate{}, stop));
        list.status = answer.status;
        if (answer.status != InstagramStatus::Ok) break;
        const nlohmann::json* data = JsonMember(answer.tree, "data");
        if (data && data->is_array())
            for (const nlohmann::json& element : *data) {
                TInstagramUserAndPhoto entry{.user = InstagramUserOf(element), .photos = {}};
                if (ids.contains(entry.user.id)) continue;
                ids.insert(entry.user.id);
                list.users.append(std::move(entry));
            }
        address.clear();
        if (JsonMember(answer.tree, "pagination"))
            address = JsonText(JsonMember(answer.tree, "pagination.next_url"));
    }
    return list;
}

// When the status is not Ok, the result reports the opposite of what was asked together with a
// mismatch. Otherwise any outgoing status other than "none" counts as following: asking to
// unfollow and getting "requested" gives following true and a mismatch.
InstagramFollowResult ResolveInstagramFollow(bool follow, InstagramStatus status,
                                             const QString& outgoingStatus) {
    if (status != InstagramStatus::Ok) return {status, !follow, true};
    const bool following = outgoingStatus != QLatin1String("none");
    return {status, following, following != follow};
}

// The action is sent as multipart form data, and the token goes in the query.
InstagramFollowResult SetInstagramFollow(const QString& token, const QString& targetId, bool follow,
                                         const QString& userAgent, const std::atomic<bool>* stop) {
    const QString address = InstagramAddress() + QStringLiteral("v1/users/") + targetId +
                            QStringLiteral("/relationship?access_token=") + token;
    const HttpMultipart form = {
        {.name = QStringLiteral("action"), .value = follow ? "follow" : "unfollow"}};
    const InstagramAnswer answer =
        InstagramAnswerOf(Perform(HttpMethod::Post, address, userAgent, form, stop));
    // An answer without the member leaves the state as asked.
    const nlohmann::json* outgoing = JsonMember(answer.tree, "data.outgoing_status");
    const QString outgoingStatus =
        outgoing ? JsonText(outgoing) : QString::fromLatin1(follow ? "follows" : "none");
    return ResolveInstagramFollow(follow, answer.status, outgoingStatus);
}

// A like posts the token in the body and also needs a decoded Ok status. An unlike sends a DELETE
// with the token in the query and succeeds on HTTP 200 alone.
bool LikeInstagramMedia(const QString& token, const QString& mediaId, bool like,
                        const QString& userAgent, const std::atomic<bool>* stop) {
    const QString address = MediaAddress(mediaId, QStringLiteral("likes"));
    const HttpResponse response =
        like ? Perform(
                   HttpMethod::Post, address, userAgent,
                   HttpMultipart{{.name = QStringLiteral("access_token"), .value = token.toUtf8()}},
                   stop)
             : Perform(HttpMethod::Delete, WithToken(address, token), userAgent, std::monostate{},
                       stop);
    if (response.status != 200) return false;
    return !like || InstagramAnswerOf(response).status == InstagramStatus::Ok;
}

InstagramStatus CommentOnInstagramMedia(const QString& token, const QString& mediaId,
                                        const QString& text, bool remove, const QString& userAgent,
                                        const std::atomic<bool>* stop) {
    const QString address = MediaAddress(mediaId, QStringLiteral("comments"));
    const HttpResponse response =
        remove ? Perform(HttpMethod::Delete, WithToken(address, token), userAgent, std::monostate{},
                         stop)
               : Perform(HttpMethod::Post, address, userAgent,
                         HttpMultipart{
                             {.name = QStringLiteral("access_token"), .value = token.toUtf8()},
                             {.name = QStringLiteral("text"), .value = text.toUtf8()}},
                         stop);
    const InstagramAnswer answer = InstagramAnswerOf(response);
    // A request that failed but decoded as Ok is reported as OtherError, so Ok is returned only
    // when InstagramAnswerOf found success.
    if (answer.success) return InstagramStatus::Ok;
    return answer.status == InstagramStatus::Ok ? InstagramStatus::OtherError : answer.status;
}
