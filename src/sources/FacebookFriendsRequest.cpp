/*
 * Runs one friends multi-query on its own QThread. run calls Request, which sends the query, reads
 * the friends' rows and saves them to the cache file on this thread. HandOver then posts the
 * result to the completion on the context's thread. Stop sets m_stop, which the HTTP transfer sees
 * through stopFlag and which Request and HandOver test, so a stopped request posts nothing.
 */
#include "FacebookFriendsRequest.h"

#include "AccountLists.h"
#include "CacheFiles.h"
#include "FacebookClient.h"
#include "HttpClient.h"

TFacebookFriendsThread::TFacebookFriendsThread(Input input, QObject* context,
                                               FacebookFriendsCompletion completion)
    : m_input(std::move(input)), m_context(context), m_completion(std::move(completion)) {}

// Sets both the flag that the transfer and the row loop read and Qt's interruption request.
void TFacebookFriendsThread::Stop() {
    m_stop.store(true);
    requestInterruption();
}

void TFacebookFriendsThread::run() {
    FacebookFriendsResult result;
    // Any exception, from the transfer, the parsing or the cache save, becomes a failed result, so
    // the completion still runs and the refresh ends.
    try {
        result = Request();
    } catch (...) {
        // The account's refresh ends all the same, saying nothing about the account.
        result = {};
        result.account = m_input.account;
        result.failed = true;
    }
    HandOver(std::move(result));
}

FacebookFriendsResult TFacebookFriendsThread::Request() {
    FacebookFriendsResult result;
    result.account = m_input.account;
    // The flags are reset on the copy, so values carried in from the caller's account never reach
    // the result.
    result.account.friends_received = false;
    result.account.no_answer = false;
    HttpRequest request = FqlMultiQueryRequest(
        {{QStringLiteral("friends"), FriendsStatement(m_input.orderField)}},
        m_input.account.access_token, m_input.userAgent, m_input.readTimeoutMs);
    // The transfer polls this member's address; it stays valid while run is on the stack.
    request.stopFlag = &m_stop;
    const FacebookAnswer answer = ReadFacebookAnswer(HttpClient::Perform(request));
    // A stopped request returns with both flags false; HandOver then drops the result.
    if (m_stop.load()) return result;
    result.answer = answer.decoded;
    if (!answer.decoded.ok) return result;
    // Facebook sent no error, yet nothing could be parsed, so this counts as no answer.
    if (!answer.tree) {
        result.account.no_answer = true;
        return result;
    }
    const nlohmann::json* data = JsonMember(answer.tree, "data");
    // A missing or non-array data member leaves both flags false.
    if (!data || !data->is_array()) return result;
    result.account.friends_received = true;
    for (const nlohmann::json& element : *data) {
        if (JsonText(JsonMember(element, "name")) != QLatin1String("friends")) continue;
        const nlohmann::json* rows = JsonMember(element, "fql_result_set");
        if (!rows || !rows->is_array()) continue;
        // Cleared for each element named "friends", so when the answer holds more than one, the
        // last one is what is kept.
        result.friends.clear();
        result.friends.reserve(qsizetype(rows->size()));
        for (const nlohmann::json& row : *rows) {
            if (m_stop.load()) return result;
            result.friends.append(FriendFromRow(row));
        }
        // Saved for each matching element, also when it has no rows, so an empty friends list is
        // written too.
        if (m_input.save)
            SaveValue(FacebookFriendsFile(m_input.facebookFolder, m_input.account.uid),
                      result.friends);
    }
    return result;
}

void TFacebookFriendsThread::HandOver(FacebookFriendsResult result) {
    // Tested before posting; a Stop that comes after the post does not take it back.
    if (m_stop.load()) return;
    // The completion and the result are moved into the queued call, so they outlive this thread's
    // run.
    QMetaObject::invokeMethod(
        m_context, [completion = m_completion, result = std::move(result)] { completion(result); },
        Qt::QueuedConnection);
}
