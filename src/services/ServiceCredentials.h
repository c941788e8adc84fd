#pragma once

#include <QString>

// The application keys the program uses with each service. The program ships them enciphered;
// an environment variable holding the plain key replaces a shipped one (the shipped keys are
// placeholders until the program has registered applications):
//   TILEVISTA_FACEBOOK_APP_ID, TILEVISTA_FACEBOOK_APP_SECRET,
//   TILEVISTA_INSTAGRAM_CLIENT_ID, TILEVISTA_INSTAGRAM_CLIENT_SECRET,
//   TILEVISTA_TWITTER_CONSUMER_KEY, TILEVISTA_TWITTER_CONSUMER_SECRET.
enum class ServiceCredential {
    FacebookAppId,
    FacebookAppSecret,
    InstagramClientId,
    InstagramClientSecret,
    TwitterConsumerKey,
    TwitterConsumerSecret,
};

// The plain key, deciphered at each call so that it is held in memory only while used.
QString ServiceCredentialValue(ServiceCredential credential);
