/*
 * Checks that ServiceCredentialValue returns, for each credential, the value of its own
 * environment variable when that is set and non-empty, and the built-in value otherwise. Each test
 * unsets every variable it sets, so later tests still see the built-in values.
 */
#include "ServiceCredentials.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    ServiceCredential credential;
    const char* environmentVariable;
    QString shipped;
};

// Binds each credential to its variable and built-in value; the tests identify the case being
// replaced by its address in this vector.
const std::vector<Case> Cases = {
    {ServiceCredential::FacebookAppId, "TILEVISTA_FACEBOOK_APP_ID", "placeholder-facebook-app-id"},
    {ServiceCredential::FacebookAppSecret, "TILEVISTA_FACEBOOK_APP_SECRET",
     "placeholder-facebook-app-secret"},
    {ServiceCredential::InstagramClientId, "TILEVISTA_INSTAGRAM_CLIENT_ID",
     "placeholder-instagram-client-id"},
    {ServiceCredential::InstagramClientSecret, "TILEVISTA_INSTAGRAM_CLIENT_SECRET",
     "placeholder-instagram-client-secret"},
    {ServiceCredential::TwitterConsumerKey, "TILEVISTA_TWITTER_CONSUMER_KEY",
     "placeholder-twitter-consumer-key"},
    {ServiceCredential::TwitterConsumerSecret, "TILEVISTA_TWITTER_CONSUMER_SECRET",
     "placeholder-twitter-consumer-secret"},
};

}  // namespace

TEST(ServiceCredentials, ShippedKeysDecipherToTheirPlaceholders) {
    for (const Case& c : Cases) {
        // Unsetting first keeps a variable from the outer environment from deciding the result.
        qunsetenv(c.environmentVariable);
        EXPECT_EQ(ServiceCredentialValue(c.credential), c.shipped) << c.environmentVariable;
        // An empty value counts as unset.
        qputenv(c.environmentVariable, "");
        EXPECT_EQ(ServiceCredentialValue(c.credential), c.shipped)
            << "empty " << c.environmentVariable;
        qunsetenv(c.environmentVariable);
    }
}

TEST(ServiceCredentials, EnvironmentReplacesEachKeyOnItsOwn) {
    for (const Case& replaced : Cases) {
        // The value holds a blank, a slash, a plus and an equals sign to show it comes back
        // unchanged.
        qputenv(replaced.environmentVariable, "real key 1234/+=");
        for (const Case& c : Cases) {
            // Comparing addresses rather than names picks out the one case whose variable is set,
            // so every other credential must keep its built-in value.
            const QString expected =
                &c == &replaced ? QStringLiteral("real key 1234/+=") : c.shipped;
            EXPECT_EQ(ServiceCredentialValue(c.credential), expected)
                << c.environmentVariable << " while " << replaced.environmentVariable << " is set";
        }
        qunsetenv(replaced.environmentVariable);
    }
}
