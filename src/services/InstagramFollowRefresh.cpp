/*
 * Starts one follows-only worker per Instagram account and gives it callbacks bound to this
 * object, which hand a successful list to the account list and queue its profile pictures. Each
 * account is marked refreshing before its worker launches, and either callback clears the mark.
 * Workers are tracked and stopped through m_running, which the destructor calls with a zero bound.
 */
#include "InstagramFollowRefresh.h"

InstagramFollowRefresh::InstagramFollowRefresh(
    AccountLists& accounts, const QString& userAgent, const QString& instagramFolder,
    std::function<void(const QString& address)> queuePicture)
    : m_accounts(accounts),
      m_userAgent(userAgent),
      m_instagramFolder(instagramFolder),
      m_queuePicture(std::move(queuePicture)) {}

InstagramFollowRefresh::~InstagramFollowRefresh() {
    // A zero bound asks every worker to stop without waiting for any of them.
    StopAll(std::chrono::milliseconds(0));
}

void InstagramFollowRefresh::StartAll() {
    for (const TInstagramAccount& account : m_accounts.Instagram()) {
        // Marked before the worker exists, so the mark is already set when either callback arrives
        // to clear it.
        m_accounts.SetInstagramRefreshing(account.id, true);
        TInstagramFollowsFollowedByThread::Callbacks callbacks;
        callbacks.follows = [this](InstagramStatus status, const TInstagramAccount& from,
                                   const TInstagramUsersAndPhotos& follows) {
            Follows(status, from, follows);
        };
        // A list that fails or comes back empty is not reported as follows; the end still is.
        callbacks.ended = [this](InstagramStatus, const TInstagramAccount& from) {
            m_accounts.SetInstagramRefreshing(from.id, false);
        };
        auto* worker = new TInstagramFollowsFollowedByThread(&m_context, m_userAgent, account,
                                                             {.fetchFollows = true,
                                                              .fetchFollowers = false,
                                                              .saveToCache = true,
                                                              .instagramFolder = m_instagramFolder},
                                                             std::move(callbacks));
        m_running.Launch(worker);
    }
}

void InstagramFollowRefresh::Follows(InstagramStatus status, const TInstagramAccount& account,
                                     const TInstagramUsersAndPhotos& follows) {
    // A non-empty list cut short by a failing later page still arrives here, carrying that
    // failure's status; it is then neither taken over nor are its pictures queued.
    if (status == InstagramStatus::Ok) {
        m_accounts.ReplaceInstagramFollows(account.id, follows);
        for (const TInstagramUserAndPhoto& user : follows)
            if (!user.user.profile_picture.isEmpty()) m_queuePicture(user.user.profile_picture);
    }
    // Cleared here as well as in ended, so the account stops refreshing as soon as its list has
    // been handled.
    m_accounts.SetInstagramRefreshing(account.id, false);
}

void InstagramFollowRefresh::StopAll(std::chrono::milliseconds bound) {
    m_running.StopAll(bound);
}
