/*
 * Applies a like at once and confirms it in the background. Like checks that the source is a
 * Facebook photos source with a known account, shows the new state through Show, then launches a
 * worker request. That request's callback shows the state it receives and emits likeReverted.
 */
#include "FacebookLikes.h"

#include "DataSourceScheduler.h"
#include "DataSourceType.h"
#include "FacebookWorkers.h"
#include "Id64.h"
#include "TSafeRegistry.h"

namespace {

// Bounds the wait for a like request at shutdown; each is bounded in time anyway.
constexpr std::chrono::milliseconds StopBound{3000};

}  // namespace

FacebookLikes::FacebookLikes(DataSourceScheduler& sources, DataModuleAccess& dm,
                             const QString& userAgent, QObject* parent)
    : QObject(parent), m_sources(sources), m_dm(dm), m_userAgent(userAgent) {}

FacebookLikes::~FacebookLikes() {
    // Each request's callback captures this, so the requests are stopped, waiting at most
    // StopBound, before the object goes away.
    m_requests.StopAll(StopBound);
}

bool FacebookLikes::Like(const QString& objectId, const QString& sourceKey, bool like) {
    const TDataSourceList* entry = m_sources.Find(sourceKey);
    if (!entry || !entry->settingsKey ||
        entry->settingsKey->IntegerOr(QStringLiteral("type"), -1) != FacebookPhotosSource)
        return false;
    TFacebookAccount account;
    if (!m_dm.FindFacebookAccount(Id64FromText(entry->settingsKey->StringOr(QStringLiteral("uid"))),
                                  account))
        return false;
    // Shown before the request is launched, so the desktop reflects the like without waiting for
    // Facebook.
    Show(objectId, sourceKey, like);
    m_requests.Launch(new TFacebookPhotoLikeThread(
        this, m_userAgent, account.access_token, objectId, like, sourceKey,
        [this](const QString& object, const QString& source, bool liked) {
            Show(object, source, liked);
            emit likeReverted(object, source, liked);
        }));
    return true;
}

void FacebookLikes::Show(const QString& objectId, const QString& sourceKey, bool liked) {
    m_sources.ApplyFacebookLike(objectId, sourceKey, liked);
    emit likeShown(objectId, sourceKey, liked);
}
