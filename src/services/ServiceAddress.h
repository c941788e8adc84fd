#pragma once

#include <QString>

// The base address of a web service, with a trailing slash: the standard one, or what the named
// environment variable says (tests and checks point it at a fake on the loopback).
//   TILEVISTA_FACEBOOK_ADDRESS   "https://graph.facebook.com/"
//   TILEVISTA_INSTAGRAM_ADDRESS  "https://api.instagram.com/"
//   TILEVISTA_TWITTER_ADDRESS    "https://api.twitter.com/"
//   TILEVISTA_PINTEREST_ADDRESS  "http://pinterest.com/"
QString ServiceAddress(const char* environmentVariable, const QString& standardAddress);

QString FacebookAddress();
QString InstagramAddress();
QString TwitterAddress();
QString PinterestAddress();
