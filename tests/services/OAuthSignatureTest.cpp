/*
 * Checks the OAuth 1.0 HMAC-SHA1 signing helpers. QueryParameters reads the decoded query of an
 * address, EncodedParameters and NormalizedParameters percent-encode name=value pairs joined by &,
 * BaseStringUri reduces the address, and SignatureBaseString joins the upper-cased method, that
 * URI and the normalized parameters, which include the address's own query. SignedParameters adds
 * the oauth_ fields from a consumer, a token and an OAuthStamp, signs the base string with
 * HmacSha1Signature and returns the list sorted.
 */
#include "OAuthSignature.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Returns the first value under the name, or an empty QString when none has it.
QString ValueOf(const OAuthParameters& parameters, const QString& name) {
    for (const OAuthParameter& p : parameters)
        if (p.name == name) return p.value;
    return {};
}

// Keeps the order of the list, so a comparison with a sorted list checks sorting too.
QStringList Names(const OAuthParameters& parameters) {
    QStringList names;
    for (const OAuthParameter& p : parameters) names << p.name;
    return names;
}

// The worked example of RFC 5849, section 3.4.1: query, form body and protocol parameters, with
// repeated names, encoded characters and empty values.
TEST(OAuthSignature, TheBaseStringOfTheStandardsWorkedExample) {
    const QString address =
        QStringLiteral("http://example.com/request?b5=%3D%253D&a3=a&c%40=&a2=r%20b");
    const OAuthParameters parameters = {{"c2", ""},
                                        {"a3", "2 q"},
                                        {"oauth_consumer_key", "9djdj82h48djs9d2"},
                                        {"oauth_token", "kkg2d1bg8f75shh5"},
                                        {"oauth_signature_method", "HMAC-SHA1"},
                                        {"oauth_timestamp", "137131201"},
                                        {"oauth_nonce", "7d76d8d33f6f"}};
    // Pairs sort by encoded name, then encoded value: a3=2%20q comes before a3=a because '2'
    // precedes 'a', and c%40 before c2 because '%' precedes '2'. The query value %3D%253D is
    // decoded to =%3D and encoded back unchanged.
    EXPECT_EQ(NormalizedParameters(QueryParameters(address) + parameters),
              "a2=r%20b&a3=2%20q&a3=a&b5=%3D%253D&c%40=&c2=&oauth_consumer_key=9djdj82h48djs9d2&"
              "oauth_nonce=7d76d8d33f6f&oauth_signature_method=HMAC-SHA1&oauth_timestamp=137131201&"
              "oauth_token=kkg2d1bg8f75shh5");
    // Only the parameters are passed, so the query is taken from the address itself; the whole
    // parameter string is encoded a second time, turning %20 into %2520, and the method post is
    // upper-cased.
    EXPECT_EQ(
        SignatureBaseString("post", address, parameters),
        "POST&http%3A%2F%2Fexample.com%2Frequest&a2%3Dr%2520b%26a3%3D2%2520q%26a3%3Da%26b5%3D%"
        "253D%25253D%26c%2540%3D%26c2%3D%26oauth_consumer_key%3D9djdj82h48djs9d2%26oauth_"
        "nonce%3D7d76d8d33f6f%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%"
        "3D137131201%26oauth_token%3Dkkg2d1bg8f75shh5");
}

// The photo request of the protocol's first edition, whose HMAC-SHA1 signature is published.
TEST(OAuthSignature, SignedParametersCarryTheKnownSignatureAndAreSorted) {
    // The address's own query pairs, file and size, are merged with the oauth_ fields and the
    // result is sorted, with oauth_version 1.0 added.
    const OAuthParameters signedOnes = SignedParameters(
        "GET", "http://photos.example.net/photos?size=original&file=vacation.jpg",
        {"dpf43f3p2l4k3l03", "kd94hf93k423kf44"}, {"nnpp935s01sl7vtp", "pfkkdhi9sl3r4s00"},
        {"kllo9940pd9333jh", 1191242096});
    EXPECT_EQ(EncodedParameters(signedOnes),
              "file=vacation.jpg&oauth_consumer_key=dpf43f3p2l4k3l03&oauth_nonce=kllo9940pd9333jh&"
              "oauth_signature=tR3%2BTy81lMeYAr%2FFid0kMTYa%2FWM%3D&oauth_signature_method=HMAC-"
              "SHA1&oauth_timestamp=1191242096&oauth_token=nnpp935s01sl7vtp&oauth_version=1.0&"
              "size=original");

    // Without a token there is no oauth_token, and the key ends with an empty token secret.
    const OAuthParameters consumerOnly =
        SignedParameters("GET", "https://api.example.com/oauth/request_token", {"ck", "cs"}, {},
                         {"n", 1}, {{"oauth_callback", "http://localhost/cb?x=1"}});
    // The extra oauth_callback goes in with the rest and sorts first.
    EXPECT_EQ(Names(consumerOnly),
              (QStringList{"oauth_callback", "oauth_consumer_key", "oauth_nonce", "oauth_signature",
                           "oauth_signature_method", "oauth_timestamp", "oauth_version"}));
    // The base string is rebuilt by hand from every parameter but oauth_signature, since the
    // signature covers all the others.
    const QByteArray base =
        SignatureBaseString("GET", "https://api.example.com/oauth/request_token",
                            {{"oauth_callback", "http://localhost/cb?x=1"},
                             {"oauth_consumer_key", "ck"},
                             {"oauth_nonce", "n"},
                             {"oauth_signature_method", "HMAC-SHA1"},
                             {"oauth_timestamp", "1"},
                             {"oauth_version", "1.0"}});
    // Matching the signature made from this base string shows SignedParameters signs exactly these
    // fields.
    EXPECT_EQ(ValueOf(consumerOnly, "oauth_signature"), HmacSha1Signature(base, "cs", ""));
}

TEST(OAuthSignature, SecretsAreEncodedIntoTheKey) {
    // The key is "encoded consumer secret&encoded token secret", so an "&" inside a secret is
    // not taken for the separator (values from an independent HMAC-SHA1 tool).
    EXPECT_EQ(HmacSha1Signature("base", "a&b", "c"), "0pQGAHHooUVX4ZKiOXP4G/M4Ti8=");
    EXPECT_EQ(HmacSha1Signature("base", "a", "b&c"), "KWxeSIzTCEq30O9EvkYY7i2V2x8=");
}

TEST(OAuthSignature, ParametersAreEncodedAsTheStandardSays) {
    struct Case {
        const char* name;
        OAuthParameters parameters;
        const char* encoded;
    };
    // Only letters, digits and -._~ stay as they are; everything else becomes % with two
    // upper-case hex digits per UTF-8 byte, so + is %2B rather than a blank and the emoji takes
    // four bytes.
    const Case cases[] = {
        {"unreserved characters stay", {{"a-b._~", "AZaz09-._~"}}, "a-b._~=AZaz09-._~"},
        {"reserved characters and blanks are escaped",
         {{"status", "Hello Ladies + Gentlemen, a signed OAuth request!"}},
         "status=Hello%20Ladies%20%2B%20Gentlemen%2C%20a%20signed%20OAuth%20request%21"},
        {"the rest of the reserved set",
         {{"r", ":/?#[]@$&'()*;="}},
         "r=%3A%2F%3F%23%5B%5D%40%24%26%27%28%29%2A%3B%3D"},
        {"text is encoded as UTF-8",
         {{"q", QString::fromUtf8("ä€😀")}},
         "q=%C3%A4%E2%82%AC%F0%9F%98%80"},
        {"a percent sign is escaped again", {{"p", "100%"}}, "p=100%25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodedParameters(c.parameters), QLatin1String(c.encoded));
    }
}

TEST(OAuthSignature, TheQueryOfAnAddressIsReadDecoded) {
    struct Case {
        const char* address;
        OAuthParameters parameters;
    };
    // A + in the query decodes to a blank, a name without = gets an empty value, =v gives an empty
    // name, an empty item between && is dropped, and no query or a bare ? gives no pairs.
    const Case cases[] = {
        {"https://api.example.com/1.1/trends/place.json?id=1&exclude=hashtags",
         {{"id", "1"}, {"exclude", "hashtags"}}},
        {"http://h/p?a=x%2By+z&flag&=v&&b=%C3%A4",
         {{"a", "x+y z"}, {"flag", ""}, {"", "v"}, {"b", QString::fromUtf8("ä")}}},
        {"http://h/p", {}},
        {"http://h/p?", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(QueryParameters(QLatin1String(c.address)), c.parameters);
    }
}

TEST(OAuthSignature, TheBaseStringUriDropsDefaultPortsAndTheQuery) {
    struct Case {
        const char* address;
        const char* uri;
    };
    // Scheme and host are lower-cased but the path keeps its case and escapes; the port goes when
    // it is 80 for http or 443 for https, other ports stay, the query is dropped and an empty path
    // becomes /.
    const Case cases[] = {
        {"HTTP://EXAMPLE.COM:80/r%20v/X?id=123", "http://example.com/r%20v/X"},
        {"https://www.example.net:8080/?q=1", "https://www.example.net:8080/"},
        {"https://api.example.com:443/1.1/x.json", "https://api.example.com/1.1/x.json"},
        {"http://127.0.0.1:5123/oauth/request_token", "http://127.0.0.1:5123/oauth/request_token"},
        {"http://example.com", "http://example.com/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(BaseStringUri(QLatin1String(c.address)), QLatin1String(c.uri));
    }
}

TEST(OAuthSignature, EachStampSignsDifferently) {
    // Two stamps made back to back may share a timestamp, so the differing signatures below rest
    // on the nonces differing.
    const OAuthStamp first = OAuthStamp::Fresh(), second = OAuthStamp::Fresh();
    EXPECT_NE(first.nonce, second.nonce);
    EXPECT_GT(first.timestamp, 1600000000);
    const auto signature = [](const OAuthStamp& stamp) {
        return ValueOf(SignedParameters("GET", "https://h/p", {"k", "s"}, {"t", "ts"}, stamp),
                       "oauth_signature");
    };
    EXPECT_NE(signature(first), signature(second));
}

}  // namespace
