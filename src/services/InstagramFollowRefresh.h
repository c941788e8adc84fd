#pragma once

#include "AccountLists.h"
#include "InstagramRequests.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

// The follow lists of the signed-in Instagram accounts, fetched anew when the accounts load: one
// worker per account asks for the users it follows and keeps them in the account's cache; the
// account list takes them over, and their profile pictures are queued. A list that fails leaves
// the account's previous one. Main thread only.
class InstagramFollowRefresh {
public:
    // queuePicture queues a profile picture into the Instagram images folder unless it is there.
    InstagramFollowRefresh(AccountLists& accounts, const QString& userAgent,
                           const QString& instagramFolder,
                           std::function<void(const QString& address)> queuePicture);
    ~InstagramFollowRefresh();
    InstagramFollowRefresh(const InstagramFollowRefresh&) = delete;
    InstagramFollowRefresh& operator=(const InstagramFollowRefresh&) = delete;

    // Marks every account refreshing and starts its worker; workers already running go on.
    void StartAll();
    // Asks the running workers to stop and waits for them, all together at most bound.
    void StopAll(std::chrono::milliseconds bound);

private:
    void Follows(InstagramStatus status, const TInstagramAccount& account,
                 const TInstagramUsersAndPhotos& follows);

    AccountLists& m_accounts;
    const QString m_userAgent;
    const QString m_instagramFolder;
    const std::function<void(const QString&)> m_queuePicture;
    QObject m_context;  // results that arrive after the refresh is gone are dropped with it
    InstagramRequests m_running;
};
