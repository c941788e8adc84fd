#pragma once

#include "FacebookRecords.h"
#include "HttpRequest.h"
#include "ServiceAnswers.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

// What a friends request hands to its completion: the decoded answer, the account copy with its
// two result flags (friends_received: the answer held the friends' rows; no_answer: no readable
// answer came) and the friends, in the answer's order. failed: the request ended on an
// unexpected error; the flags then say nothing.
struct FacebookFriendsResult {
    TFacebookResponse answer;
    TFacebookAccount account;
    TFacebookFriends friends;
    bool failed = false;
};
using FacebookFriendsCompletion = std::function<void(const FacebookFriendsResult&)>;

// Asks Facebook for the friends of one account in one multi-query ("friends", ordered by the
// order field) and keeps the rows in the account's friends cache file (facebook/UID/friends/
// UID.arr below the Facebook folder), also when there are none. The completion runs on the
// context's thread; the context's owner stops and joins the request before the context goes.
// A request asked to stop hands nothing over.
class TFacebookFriendsThread final : public QThread {
public:
    struct Input {
        QString userAgent;
        QString facebookFolder;
        QString orderField = QStringLiteral("birthday_date");
        TFacebookAccount account;
        bool save = true;
        int readTimeoutMs = DefaultReadTimeoutMs;
    };

    TFacebookFriendsThread(Input input, QObject* context, FacebookFriendsCompletion completion);

    // Asks the request to stop; its transfer is aborted at the next progress step.
    void Stop();

private:
    void run() override;
    FacebookFriendsResult Request();
    void HandOver(FacebookFriendsResult result);

    const Input m_input;
    QObject* const m_context;
    const FacebookFriendsCompletion m_completion;
    std::atomic<bool> m_stop{false};
};
