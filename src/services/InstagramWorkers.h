#pragma once

#include "InstagramClient.h"
#include "InstagramRecords.h"
#include "ServiceRequestThread.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <functional>

// The Instagram client's requests on threads of their own (ServiceRequestThread).
using InstagramRequestThread = ServiceRequestThread;

// Fetches the users an account follows and (or) the users who follow it, keeps each list that
// is not empty in the account's cache when asked to, and reports each such list and then the end.
class TInstagramFollowsFollowedByThread final : public InstagramRequestThread {
public:
    struct Callbacks {
        std::function<void(InstagramStatus, const TInstagramAccount&,
                           const TInstagramUsersAndPhotos&)>
            follows, followers;
        // The first failure of the two lists, Ok when both came whole.
        std::function<void(InstagramStatus, const TInstagramAccount&)> ended;
    };
    struct Options {
        bool fetchFollows = true;
        bool fetchFollowers = false;
        bool saveToCache = true;
        QString instagramFolder;  // the data folder's instagram folder
    };

    TInstagramFollowsFollowedByThread(QObject* context, const QString& userAgent,
                                      const TInstagramAccount& account, const Options& options,
                                      Callbacks callbacks);

private:
    void run() override;
    // Fetches one list, saves and reports it when not empty; its status.
    InstagramStatus FetchList(const QString& endpoint, const QString& cacheFile,
                              const decltype(Callbacks::follows)& report);

    const TInstagramAccount m_account;
    const Options m_options;
    const Callbacks m_callbacks;
};

// Follows or unfollows a user; reports the state the account is really in.
class TInstagramSetFollowThread final : public InstagramRequestThread {
public:
    // status, account, following now, changed (differs from what was asked), context, target id
    using Callback = std::function<void(InstagramStatus, const TInstagramAccount&, bool, bool,
                                        const QString&, const QString&)>;

    TInstagramSetFollowThread(QObject* context, const QString& userAgent,
                              const TInstagramAccount& account, const QString& targetId,
                              bool follow, const QString& followContext, Callback callback);

private:
    void run() override;

    const TInstagramAccount m_account;
    const QString m_targetId;
    const bool m_follow;
    const QString m_followContext;
    const Callback m_callback;
};

// Likes or unlikes a media item whose new state the caller shows already. When the service does
// not take it, the callback gets the state to go back to.
class TInstagramLikeThread final : public InstagramRequestThread {
public:
    // media id, data source id, the state that holds now
    using Reverted = std::function<void(const QString&, const QString&, bool)>;

    TInstagramLikeThread(QObject* context, const QString& userAgent,
                         const TInstagramAccount& account, const QString& mediaId, bool like,
                         const QString& sourceId, Reverted reverted);

private:
    void run() override;

    const TInstagramAccount m_account;
    const QString m_mediaId;
    const bool m_like;
    const QString m_sourceId;
    const Reverted m_reverted;
};

// Posts or deletes a comment and, when given a callback, reports how it went.
class TInstagramCommentThread final : public InstagramRequestThread {
public:
    using Reported = std::function<void(InstagramStatus)>;

    TInstagramCommentThread(QObject* context, const QString& userAgent,
                            const TInstagramAccount& account, const QString& mediaId,
                            const QString& text, bool remove, Reported reported = {});

private:
    void run() override;

    const TInstagramAccount m_account;
    const QString m_mediaId;
    const QString m_text;
    const bool m_remove;
    const Reported m_reported;
};
