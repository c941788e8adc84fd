/*
 * Hands out each service's application key. Shipped maps the credential to its environment
 * variable and its enciphered shipped text. ServiceCredentialValue prefers a non-empty variable
 * and otherwise deciphers the shipped text with the fixed pass phrase. Nothing is cached, so each
 * call reads the variable and deciphers again.
 */
#include "ServiceCredentials.h"

#include "PassphraseCipher.h"

namespace {

// Both pointers are null only for a value outside the enumeration.
struct ShippedCredential {
    const char* environmentVariable;
    const char* cipherText;
};

// Each enumerator has its own case; the return after the switch covers values cast from other
// integers.
ShippedCredential Shipped(ServiceCredential credential) {
    switch (credential) {
        case ServiceCredential::FacebookAppId:
            return {"TILEVISTA_FACEBOOK_APP_ID",
                    "U2FsdGVkX19wDKE+GSiXH/tBMuMicwsQsGMo1gsT9B93C8J94IEIGJ3cKKm/H3Vp"};
        case ServiceCredential::FacebookAppSecret:
            return {"TILEVISTA_FACEBOOK_APP_SECRET",
                    "U2FsdGVkX19D/n1p7/Qw8xLWXUZP2+/GoDFA5j43e7IAo0bnUlf7YiINXn7B+hOZ"};
        case ServiceCredential::InstagramClientId:
            return {"TILEVISTA_INSTAGRAM_CLIENT_ID",
                    "U2FsdGVkX19mJMQQ+CE7P9BDhdzIxolaSssWIi9zrx4gxL+LtRNzQAZtqf3j9mMd"};
        case ServiceCredential::InstagramClientSecret:
            return {"TILEVISTA_INSTAGRAM_CLIENT_SECRET",
                    "U2FsdGVkX19ebpe8o9p72f26IgDu1ShVallHkoc43KXhW1Qv8Zk0iynq8i5vnuIVhNUrXI8PbAmfA"
                    "pTSCzdv7Q=="};
        case ServiceCredential::TwitterConsumerKey:
            return {"TILEVISTA_TWITTER_CONSUMER_KEY",
                    "U2FsdGVkX19pacLr068YuJGIWjU8tyla+Au9C6kNLdUAI9oMUN1VfWOtNwZzyTnGRzcwmOtMtp9Ej"
                    "O79c+QOlw=="};
        case ServiceCredential::TwitterConsumerSecret:
            return {"TILEVISTA_TWITTER_CONSUMER_SECRET",
                    "U2FsdGVkX19HiXjWXvdOsWL9WksM22TEymXKxiKe6eD35ysqsHdklr/UfZPsuYsrqGUW2+h/QuuFR"
                    "6dmzCR8Tg=="};
    }
    return {nullptr, nullptr};
}

// The shipped keys were enciphered with this phrase: the application title and a fixed suffix.
// Both stay as they are even if the title changes, or the shipped keys no longer decipher.
QString PassPhrase() {
    return QStringLiteral("Tilevista") + QStringLiteral("-w3Lk#9qZ!p2Rv");
}

}  // namespace

QString ServiceCredentialValue(ServiceCredential credential) {
    const ShippedCredential shipped = Shipped(credential);
    if (!shipped.cipherText) return {};
    // The variable is checked first, so deciphering is skipped when it is set.
    const QString replacement = qEnvironmentVariable(shipped.environmentVariable);
    if (!replacement.isEmpty()) return replacement;
    // A shipped text that fails to decipher gives an empty key.
    return PassphraseCipher::Decipher(QString::fromLatin1(shipped.cipherText), PassPhrase())
        .value_or(QString());
}
