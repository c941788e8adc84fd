/*
 * Looks up Instagram users with a plain GET built by the service client, decodes each answer with
 * InstagramAnswerOf and reads users with InstagramUserOf. The search takes the first element whose
 * name matches. The fetch by id also insists that the answer carries a user with an id.
 */
#include "InstagramUsers.h"

#include "HttpClient.h"
#include "HttpHelpers.h"
#include "InstagramClient.h"
#include "InstagramJson.h"

#include <QUrl>

namespace {

constexpr int SearchCount = 20;

InstagramAnswer Get(const QString& address, const QString& userAgent,
                    const std::atomic<bool>* stop) {
    HttpRequest request = ServiceClientRequest(HttpMethod::Get, address, userAgent);
    request.stopFlag = stop;
    return InstagramAnswerOf(HttpClient::Perform(request));
}

}  // namespace

InstagramUserAnswer SearchInstagramUser(const QString& token, const QString& userName,
                                        const QString& userAgent, const std::atomic<bool>* stop) {
    // For the name "a&b" the parameters read "q=a%26b&count=20", so the ampersand inside the name
    // cannot start a parameter.
    const QString parameters = QStringLiteral("q=") +
                               QString::fromLatin1(QUrl::toPercentEncoding(userName)) +
                               QStringLiteral("&count=%1").arg(SearchCount);
    const InstagramAnswer answer =
        Get(InstagramEndpointAddress(QStringLiteral("users/search"), parameters, token), userAgent,
            stop);
    InstagramUserAnswer result{.status = answer.status, .user = {}};
    // Any status other than Ok returns with no user. Ok with no "data" array, or with no matching
    // element, returns Ok with no user.
    if (answer.status != InstagramStatus::Ok) return result;
    const nlohmann::json* data = JsonMember(answer.tree, "data");
    if (!data || !data->is_array()) return result;
    for (const nlohmann::json& element : *data) {
        TInstagramUser user = InstagramUserOf(element);
        // Only an element with an id whose user name matches ignoring case counts; the first such
        // element wins, and later ones with the same name are ignored.
        if (!user.id.isEmpty() && user.username.compare(userName, Qt::CaseInsensitive) == 0) {
            result.user = std::move(user);
            break;
        }
    }
    return result;
}

InstagramUserAnswer FetchInstagramUser(const QString& token, const QString& userId,
                                       const QString& userAgent, const std::atomic<bool>* stop) {
    // An id is digits; anything else would address another endpoint.
    const bool plainId = !userId.isEmpty() && std::all_of(userId.begin(), userId.end(),
                                                          [](QChar c) { return c.isDigit(); });
    // The id is checked before any request is built, so an empty or non-digit id costs no
    // transfer.
    if (!plainId) return {.status = InstagramStatus::BadParameter, .user = {}};
    const InstagramAnswer answer = Get(
        InstagramEndpointAddress(QStringLiteral("users/") + userId, {}, token), userAgent, stop);
    InstagramUserAnswer result{.status = answer.status, .user = {}};
    // A 200 envelope without a user is no answer: worth asking again.
    if (answer.status == InstagramStatus::Ok && !answer.success)
        result.status = InstagramStatus::OtherError;
    if (result.status != InstagramStatus::Ok) return result;
    const nlohmann::json* data = JsonMember(answer.tree, "data");
    if (data && data->is_object()) result.user = InstagramUserOf(*data);
    // A "data" that is not an object, or a user without an id, turns Ok into OtherError, so this
    // function never returns Ok without a user.
    if (!result.user || result.user->id.isEmpty()) {
        result.user.reset();
        result.status = InstagramStatus::OtherError;
    }
    return result;
}
