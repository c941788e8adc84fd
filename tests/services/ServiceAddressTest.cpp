/*
 * Checks that each service address comes from its own environment variable when set and non-empty,
 * from the standard address otherwise, and ends in a slash, adding one only where the value lacks
 * it.
 */
#include "ServiceAddress.h"

#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct AddressCase {
    std::optional<QByteArray> environment;
    QString expected;
};

TEST(ServiceAddress, EnvironmentReplacesTheStandardAddressAndEndsInASlash) {
    const AddressCase cases[] = {
        {std::nullopt, QStringLiteral("https://api.twitter.com/")},
        {QByteArray(), QStringLiteral("https://api.twitter.com/")},
        {QByteArray("http://127.0.0.1:4711"), QStringLiteral("http://127.0.0.1:4711/")},
        {QByteArray("http://127.0.0.1:4711/base/"), QStringLiteral("http://127.0.0.1:4711/base/")},
    };
    for (const AddressCase& c : cases) {
        // A fresh ScopedEnvironment per case sets, or for nullopt unsets, the variable for that
        // case alone.
        ScopedEnvironment environment("TILEVISTA_TWITTER_ADDRESS", c.environment);
        EXPECT_EQ(TwitterAddress(), c.expected) << c.environment.value_or("(unset)").constData();
    }
}

TEST(ServiceAddress, EachServiceReadsItsOwnVariable) {
    ScopedEnvironment facebook("TILEVISTA_FACEBOOK_ADDRESS", QByteArray("http://127.0.0.1:1"));
    // Unsetting the Instagram variable keeps an outside value from hiding the standard address,
    // and the Facebook one set beside it must not leak into it.
    ScopedEnvironment instagram("TILEVISTA_INSTAGRAM_ADDRESS", std::nullopt);
    EXPECT_EQ(FacebookAddress(), QStringLiteral("http://127.0.0.1:1/"));
    EXPECT_EQ(InstagramAddress(), QStringLiteral("https://api.instagram.com/"));
}

}  // namespace
