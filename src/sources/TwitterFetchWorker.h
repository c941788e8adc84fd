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

protected:
    // The JSON answer to a signed GET of address. Without one the fetch has ended (with the
    // problem in plain words), or is stopping, and the caller just returns.
    std::optional<nlohmann::json> GetSignedJson(const QString& address);

private:
    const OAuthCredentials m_token;
};
