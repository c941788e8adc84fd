#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

// Long enough for a slow feed, short enough for a user who waits on the answer.
constexpr int RssFeedCheckTimeoutMs = 15000;

// Whether a GET of the address (with basic authentication when userName is given) answers 200
// with a body that reads as a feed (RSS or Atom). False for anything but a web address, for a
// failed request and for any answer that is no feed; the whole request ends within timeoutMs, and
// at once when stopFlag turns true (then false). Blocks: worker threads only.
bool CheckRSSFeed(const QString& address, const QString& userName, const QString& password,
                  const QString& userAgent, int timeoutMs = RssFeedCheckTimeoutMs,
                  const std::atomic<bool>* stopFlag = nullptr);

// The same on a worker; answered runs on context's thread with the result, and not at all when
// context is gone by then.
void CheckRSSFeedAsync(const QString& address, const QString& userName, const QString& password,
                       const QString& userAgent, QObject* context,
                       std::function<void(bool isFeed)> answered);
