/*
 * Each worker runs one blocking client request on its own thread and hands its result out through
 * Post. The values each callback needs are copied into the posted lambda. The follow-list worker
 * fetches up to two lists in order, saving and reporting each non-empty one, and then reports the
 * end. The follow, like and comment workers each make one request; the like worker reports only
 * when the request fails.
 */
#include "InstagramWorkers.h"

#include "AccountLists.h"
#include "CacheFiles.h"

TInstagramFollowsFollowedByThread::TInstagramFollowsFollowedByThread(
    QObject* context, const QString& userAgent, const TInstagramAccount& account,
    const Options& options, Callbacks callbacks)
    : InstagramRequestThread(context, userAgent),
      m_account(account),
      m_options(options),
      m_callbacks(std::move(callbacks)) {}

InstagramStatus TInstagramFollowsFollowedByThread::FetchList(
    const QString& endpoint, const QString& cacheFile, const decltype(Callbacks::follows)& report) {
    const InstagramFollowList list =
        FetchInstagramFollowList(endpoint, m_account.access_token, UserAgent(), StopFlag());
    // An empty list (a failed first page above all) keeps the account's previous one.
    if (list.users.isEmpty() || Stopping()) return list.status;
    // The cache gets the list as it came, including one cut short by a failing later page.
    if (m_options.saveToCache) SaveValue(cacheFile, list.users);
    if (report)
        Post([report, status = list.status, account = m_account, users = list.users] {
            report(status, account, users);
        });
    return list.status;
}

void TInstagramFollowsFollowedByThread::run() {
    InstagramStatus followsStatus = InstagramStatus::Ok;
    InstagramStatus followersStatus = InstagramStatus::Ok;
    if (m_options.fetchFollows)
        followsStatus = FetchList(QStringLiteral("users/self/follows"),
                                  InstagramFollowsFile(m_options.instagramFolder, m_account.id),
                                  m_callbacks.follows);
    // A stop after the first list skips the second list and the end report.
    if (Stopping()) return;
    if (m_options.fetchFollowers)
        followersStatus =
            FetchList(QStringLiteral("users/self/followed-by"),
                      InstagramFollowedByFile(m_options.instagramFolder, m_account.id),
                      m_callbacks.followers);
    if (Stopping()) return;
    // A list that was not fetched counts as Ok, so the follows failure wins and the followers
    // status shows only when follows was Ok.
    const InstagramStatus status =
        followsStatus != InstagramStatus::Ok ? followsStatus : followersStatus;
    if (m_callbacks.ended)
        Post([ended = m_callbacks.ended, status, account = m_account] { ended(status, account); });
}

TInstagramSetFollowThread::TInstagramSetFollowThread(QObject* context, const QString& userAgent,
                                                     const TInstagramAccount& account,
                                                     const QString& targetId, bool follow,
                                                     const QString& followContext,
                                                     Callback callback)
    : InstagramRequestThread(context, userAgent),
      m_account(account),
      m_targetId(targetId),
      m_follow(follow),
      m_followContext(followContext),
      m_callback(std::move(callback)) {}

void TInstagramSetFollowThread::run() {
    const InstagramFollowResult result =
        SetInstagramFollow(m_account.access_token, m_targetId, m_follow, UserAgent(), StopFlag());
    // Reported whatever the status; on failure, following holds the state from before the request.
    if (m_callback)
        Post([callback = m_callback, result, account = m_account, context = m_followContext,
              target = m_targetId] {
            callback(result.status, account, result.following, result.changed, context, target);
        });
}

TInstagramLikeThread::TInstagramLikeThread(QObject* context, const QString& userAgent,
                                           const TInstagramAccount& account, const QString& mediaId,
                                           bool like, const QString& sourceId, Reverted reverted)
    : InstagramRequestThread(context, userAgent),
      m_account(account),
      m_mediaId(mediaId),
      m_like(like),
      m_sourceId(sourceId),
      m_reverted(std::move(reverted)) {}

void TInstagramLikeThread::run() {
    // Success posts nothing, because the caller already shows the new state.
    if (LikeInstagramMedia(m_account.access_token, m_mediaId, m_like, UserAgent(), StopFlag()))
        return;
    if (m_reverted)
        Post([reverted = m_reverted, media = m_mediaId, source = m_sourceId, back = !m_like] {
            reverted(media, source, back);
        });
}

TInstagramCommentThread::TInstagramCommentThread(QObject* context, const QString& userAgent,
                                                 const TInstagramAccount& account,
                                                 const QString& mediaId, const QString& text,
                                                 bool remove, Reported reported)
    : InstagramRequestThread(context, userAgent),
      m_account(account),
      m_mediaId(mediaId),
      m_text(text),
      m_remove(remove),
      m_reported(std::move(reported)) {}

void TInstagramCommentThread::run() {
    const InstagramStatus status = CommentOnInstagramMedia(
        m_account.access_token, m_mediaId, m_text, m_remove, UserAgent(), StopFlag());
    // Reported on every outcome, a failure included, with only the status.
    if (m_reported) Post([reported = m_reported, status] { reported(status); });
}
