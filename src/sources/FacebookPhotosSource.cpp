/*
 * Fetches a Facebook account's new photos on a FetchWorker. StartFacebookPhotosFetch finds the
 * account, reads the source's settings and turns howManyTime into a Unix start time. The worker
 * sends FQL multi-queries, first the account's own and then the friends' in shrinking batches. It
 * collects the photo rows into m_photos, dropping object ids it has already seen and queuing each
 * chosen picture. Finally it orders the photos, saves them, and hands them and any problem to the
 * entry through Deliver. OrderFacebookPhotos sorts the list by time or likes, or alternates
 * between the two.
 */
#include "FacebookPhotosSource.h"

#include "CacheFiles.h"
#include "FetchWorker.h"
#include "Id64.h"
#include "PictureCache.h"
#include "ServiceTimes.h"
#include "SourceCaches.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// The defaults here match the fallbacks that StartFacebookPhotosFetch reads the settings with.
struct FacebookPhotosSettings {
    bool checkMe = false;
    bool checkMeTagged = true;
    bool checkFriends = true;
    bool checkFriendsTagged = false;
    double howManyTime = 1.0;
    int orderType = int(FacebookPhotoOrder::Mixed);
    int quality = 1;
};

// Days between the epoch of TDateTime and the Unix epoch.
constexpr double UnixEpochDays = 25569.0;

qint64 UnixSecondsOf(TDateTime utc) {
    // Example: a UTC time of 25570.5 is 1.5 days after the Unix epoch, which gives 129600 seconds,
    // rounded to the nearest second.
    return qint64(std::llround((utc - UnixEpochDays) * 86400.0));
}

class TFacebookPhotosThread final : public FetchWorker {
public:
    TFacebookPhotosThread(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm,
                          const TFacebookAccount& account, const FacebookPhotosSettings& settings,
                          qint64 since, int readTimeoutMs)
        : FetchWorker(key, handOver, dm),
          m_account(account),
          m_settings(settings),
          m_since(since),
          m_readTimeoutMs(readTimeoutMs) {}

private:
    // What one send came to.
    struct SendResult {
        bool ok = true;  // Facebook did not answer with its error object
        // True only when there was no error object and the answer parsed to a JSON tree.
        bool succeeded = false;
    };

    void Fetch() override {
        // Checked even when only the account's own photos are asked for; no query is sent, and the
        // entry keeps its photos and gets the problem.
        if (m_account.friends.isEmpty()) {
            Deliver(QStringLiteral("no friends known for the account yet"));
            return;
        }
        // checkMe and checkMeTagged each send the account's own queries; rows the second send
        // repeats are dropped in AddPhoto.
        if (m_settings.checkMe && !OwnPhotos()) return;
        if (m_settings.checkMeTagged && !OwnPhotos()) return;
        // The friends' batches give up once halving goes below about 22 friends, while the tagged
        // friends' batches go down to single friends.
        if (m_settings.checkFriends && !FriendsInBatches(FriendsFirstBatch, 200.0 / 9)) return;
        if (m_settings.checkFriendsTagged && !FriendsInBatches(TaggedFriendsFirstBatch, 1)) return;
        if (Stopping()) return;
        // Ordering is skipped for fewer than two photos.
        if (m_photos.size() >= 2) OrderFacebookPhotos(m_photos, m_settings.orderType);
        // The cache is written only when photos were found, so a fetch that finds nothing keeps
        // the earlier file.
        if (!m_photos.isEmpty())
            SaveValue(SourceCacheFile(FacebookPhotosSource, Key(), QString::number(m_account.uid),
                                      Folders()),
                      m_photos);
        Deliver(m_problem);
    }

    void Deliver(const QString& problem) {
        // Found photos replace the entry's list and clear the problem. With none found, the entry
        // keeps its photos and gets the last failure, or an empty problem when every send
        // succeeded.
        Complete([photos = m_photos, problem](TDataSourceList& entry) {
            if (!photos.isEmpty()) entry.facebookPhotos = photos;
            entry.problem = photos.isEmpty() ? problem : QString();
        });
    }

    // Two statements per owner, both named with the owner's uid; Send reads only the results named
    // "photos_".
    void AddOwner(FqlMultiQuery& query, qint64 owner) const {
        query.append(
            {QStringLiteral("albums_%1").arg(owner), ChangedAlbumsStatement(owner, m_since)});
        query.append({QStringLiteral("photos_%1").arg(owner), NewPhotosStatement(owner, m_since)});
    }

    // False when the worker was asked to stop.
    bool OwnPhotos() {
        FqlMultiQuery query;
        AddOwner(query, m_account.uid);
        Send(query);
        return !Stopping();
    }

    // Sends the friends' queries batchSize friends at a time; the friends of a batch that got no
    // readable answer go out again in batches half as large, down to smallestBatch. A batch that
    // Facebook refused is not sent again: its friends go out once more with the next send.
    // False when the worker was asked to stop.
    bool FriendsInBatches(int batchSize, double smallestBatch) {
        QList<qint64> work;
        for (const TFacebookFriend& person : m_account.friends) work << person.uid;
        for (;;) {
            QList<qint64> retry;
            QList<qint64> batch;
            FqlMultiQuery query;
            // A send that was not refused but brought no readable answer puts its uids on the
            // retry list. Any send that was not refused empties the batch, and the query is
            // cleared after every send.
            const auto sendBatch = [&] {
                const SendResult result = Send(query);
                query.clear();
                if (!result.succeeded && result.ok) retry += batch;
                if (result.ok) batch.clear();
            };
            for (const qint64 uid : work) {
                AddOwner(query, uid);
                batch << uid;
                if (batch.size() == batchSize) sendBatch();
                if (Stopping()) return false;
            }
            // Sends the last, partly filled batch.
            if (!query.isEmpty()) sendBatch();
            if (Stopping()) return false;
            if (retry.isEmpty()) return true;
            // Integer halving. For example, a batch size of 50 with a smallest of 200/9 retries
            // once at 25 and stops at 12; with a smallest of 1 it goes 25, 12, 6, 3, 1 and stops
            // at 0.
            batchSize /= 2;
            if (batchSize < smallestBatch) return true;
            work = retry;
        }
    }

    SendResult Send(const FqlMultiQuery& query) {
        // When stopping, nothing is sent; callers test Stopping right after the call.
        if (Stopping()) return {};
        const FacebookAnswer answer = ReadFacebookAnswer(Perform(
            FqlMultiQueryRequest(query, m_account.access_token, UserAgent(), m_readTimeoutMs)));
        const SendResult result{.ok = answer.decoded.ok,
                                .succeeded = answer.decoded.ok && answer.tree.has_value()};
        // Records why the send failed; whether its friends are tried again is decided by
        // FriendsInBatches.
        if (!result.succeeded) {
            m_problem = FailureOf(answer);
            return result;
        }
        const nlohmann::json* data = JsonMember(answer.tree, "data");
        // A parsed answer without a data array counts as a success that adds no photos.
        if (!data || !data->is_array()) return result;
        for (const nlohmann::json& element : *data) {
            if (!JsonText(JsonMember(element, "name")).startsWith(QLatin1String("photos_")))
                continue;
            const nlohmann::json* rows = JsonMember(element, "fql_result_set");
            if (!rows || !rows->is_array()) continue;
            for (const nlohmann::json& row : *rows) {
                if (Stopping()) return result;
                AddPhoto(row);
            }
        }
        return result;
    }

    static QString FailureOf(const FacebookAnswer& answer) {
        // Facebook's refusal text comes first, then the request's own problem, then a plain text
        // when the body did not parse.
        if (!answer.decoded.ok) return FacebookRefusal(answer.decoded);
        const QString problem = RequestProblem(answer.response);
        return problem.isEmpty() ? QStringLiteral("answer was not JSON") : problem;
    }

    void AddPhoto(const nlohmann::json& row) {
        TFacebookPhoto photo = PhotoFromRow(row);
        // Object ids are remembered across every send of this worker, so a photo found through
        // several owners or queries is kept only once.
        if (m_objectIds.contains(photo.object_id)) return;
        m_objectIds.insert(photo.object_id);
        // quality is an index into the photo's image list. An index out of range gives no address,
        // and the photo is kept without a cache name or download.
        const QString address = m_settings.quality >= 0 && m_settings.quality < photo.images.size()
                                    ? photo.images[m_settings.quality].source
                                    : QString();
        if (!address.isEmpty()) {
            photo.cache_name = MD5Name(address);
            QueuePictureUnlessCached(address, Folders().facebookImages, photo.cache_name);
        }
        m_photos.append(photo);
    }

    const TFacebookAccount m_account;
    const FacebookPhotosSettings m_settings;
    const qint64 m_since;
    const int m_readTimeoutMs;
    TFacebookPhotos m_photos;
    QSet<QString> m_objectIds;
    QString m_problem;  // of the last send that brought no readable answer
};

}  // namespace

// Sorts the list in place by orderType; an unknown value leaves the list as it is.
void OrderFacebookPhotos(TFacebookPhotos& photos, int orderType) {
    const auto newest = [](const TFacebookPhoto& a, const TFacebookPhoto& b) {
        // Newer creation times first; stable_sort keeps photos with equal keys in their found
        // order.
        return a.created > b.created;
    };
    const auto mostLiked = [](const TFacebookPhoto& a, const TFacebookPhoto& b) {
        return a.like_count > b.like_count;
    };
    switch (FacebookPhotoOrder(orderType)) {
        case FacebookPhotoOrder::Newest:
            std::stable_sort(photos.begin(), photos.end(), newest);
            break;
        case FacebookPhotoOrder::MostLiked:
            std::stable_sort(photos.begin(), photos.end(), mostLiked);
            break;
        // Alternates between the lists: even positions take the newest photo not yet taken, odd
        // positions the most liked. Example: A (new, 0 likes), B (middle, 1), C (old, 5). The
        // newest order is A, B, C and the most-liked order is C, B, A, so the result is A, C, B.
        case FacebookPhotoOrder::Mixed: {
            TFacebookPhotos byTime = photos;
            TFacebookPhotos byLikes = photos;
            std::stable_sort(byTime.begin(), byTime.end(), newest);
            std::stable_sort(byLikes.begin(), byLikes.end(), mostLiked);
            TFacebookPhotos mixed;
            mixed.reserve(photos.size());
            QSet<QString> taken;
            qsizetype nextByTime = 0;
            qsizetype nextByLikes = 0;
            // Each list is walked once: what the other list took is skipped on the way.
            const auto takeNext = [&](const TFacebookPhotos& list, qsizetype& next) {
                while (next < list.size() && taken.contains(list[next].object_id)) ++next;
                if (next == list.size()) return;
                taken.insert(list[next].object_id);
                mixed.append(list[next++]);
            };
            // One step per photo; with distinct object ids every photo is placed exactly once.
            for (qsizetype position = 0; position < photos.size(); ++position)
                takeNext(position % 2 == 0 ? byTime : byLikes,
                         position % 2 == 0 ? nextByTime : nextByLikes);
            photos = mixed;
            break;
        }
        default:
            break;
    }
}

void StartFacebookPhotosFetch(TDataSourceList& entry, DataModuleAccess& dm,
                              const FetchHandOver& handOver, int readTimeoutMs) {
    TSafeRegistry& key = *entry.settingsKey;
    TFacebookAccount account;
    // The uid is read as text; when no account matches, the problem is set and no worker starts.
    if (!dm.FindFacebookAccount(Id64FromText(key.StringOr(QStringLiteral("uid"))), account)) {
        entry.problem = QStringLiteral("no such Facebook account");
        return;
    }
    FacebookPhotosSettings settings;
    settings.checkMe = key.BoolOr(QStringLiteral("checkMe"), false);
    settings.checkMeTagged = key.BoolOr(QStringLiteral("checkMeTagged"), true);
    settings.checkFriends = key.BoolOr(QStringLiteral("checkFriends"), true);
    settings.checkFriendsTagged = key.BoolOr(QStringLiteral("checkFriendsTagged"), false);
    settings.howManyTime = key.DateTimeOr(QStringLiteral("howManyTime"), 1.0);
    settings.orderType = key.IntegerOr(QStringLiteral("orderType"), int(FacebookPhotoOrder::Mixed));
    settings.quality = key.IntegerOr(QStringLiteral("quality"), 1);
    // The start time is now minus howManyTime days, converted to UTC Unix seconds; with the
    // default of 1.0, the queries ask for changes within the last day.
    const qint64 since = UnixSecondsOf(LocalToUtc(dm.Now() - settings.howManyTime));
    FetchWorker::Launch(
        new TFacebookPhotosThread(entry.key, handOver, dm, account, settings, since, readTimeoutMs),
        entry);
}
