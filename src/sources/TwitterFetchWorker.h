#pragma once

#include "FetchWorker.h"
#include "TwitterClient.h"
#include "TwitterRecords.h"

#include <nlohmann/json.hpp>

#include <optional>

// A fetch worker of a Twitter source: signs its requests with the account's tokens.
class TwitterFetchWorker : public FetchWorker {
public:
    TwitterFetchWorker(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm,
                       const TTwitterAccount& account);

    // The account a Twitter source names by its user_id; none (and the entry's problem says so)
    // when no such account is signed in.
    static std::optional<TTwitterAccount> SourceAccount(TDataSourceList& entry,
                                                        DataModuleAccess& dm);

protected:
    // The JSON answer to a signed GET of address. Without one the fetch has ended (with the
    // problem in plain words), or is stopping, and the caller just returns.
    std::optional<nlohmann::json> GetSignedJson(const QString& address);

private:
    const OAuthCredentials m_token;
};
