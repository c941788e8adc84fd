/*
 * Base of the Twitter fetch workers: keeps the account's token pair from construction on, signs
 * each GET with it and the consumer credentials, and ends the fetch itself on any failure, so a
 * derived Fetch returns as soon as GetSignedJson gives nothing. SourceAccount finds the account
 * before a worker is made.
 */
#include "TwitterFetchWorker.h"

#include "Id64.h"
#include "JsonValues.h"
#include "TwitterAnswers.h"

TwitterFetchWorker::TwitterFetchWorker(const QString& key, const FetchHandOver& handOver,
                                       DataModuleAccess& dm, const TTwitterAccount& account)
    : FetchWorker(key, handOver, dm), m_token{account.oauth_token, account.oauth_token_secret} {}

// Order matters: Stopping is checked before the response is judged, so a worker being stopped
// never ends with a problem.
std::optional<nlohmann::json> TwitterFetchWorker::GetSignedJson(const QString& address) {
    const std::optional<QString> signedAddress =
        SignTwitterAddress(address, m_token, TwitterConsumer());
    if (!signedAddress) {
        End(QStringLiteral("not a web address"));
        return std::nullopt;
    }
    const HttpResponse response = Get(*signedAddress);
    if (Stopping()) return std::nullopt;
    if (const QString problem = TwitterRequestProblem(response); !problem.isEmpty()) {
        End(problem);
        return std::nullopt;
    }
    JsonTree answer = ParseJson(response.body);
    // A body that does not parse ends the fetch and the empty answer is passed back.
    if (!answer) End(QStringLiteral("answer was not JSON"));
    return answer;
}

std::optional<TTwitterAccount> TwitterFetchWorker::SourceAccount(TDataSourceList& entry,
                                                                 DataModuleAccess& dm) {
    TTwitterAccount account;
    // A missing user_id goes through StringOr's default and Id64FromText; no matching account
    // leaves the problem set and nothing launched.
    if (dm.FindTwitterAccount(Id64FromText(entry.settingsKey->StringOr(QStringLiteral("user_id"))),
                              account))
        return account;
    entry.problem = QStringLiteral("no Twitter account with that user_id");
    return std::nullopt;
}
