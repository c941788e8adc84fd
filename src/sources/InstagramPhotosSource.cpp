/*
 * Implements the Instagram photos source. StartInstagramPhotosFetch reads the entry's settings and
 * launches TInstagramPhotosThread. The thread requests each enabled list (popular, each tag, then
 * the feed) and adds unseen items through AddMedia. It then orders the items, caches them and
 * hands a store to the main thread. m_problem keeps the last failing list's reason.
 */
#include "InstagramPhotosSource.h"

#include "CacheFiles.h"
#include "Encodings.h"
#include "InstagramCaptions.h"
#include "InstagramJson.h"
#include "PictureCache.h"
#include "SourceCaches.h"

#include <QSet>

#include <algorithm>

namespace {

// Defaults for any setting the registry key lacks.
struct InstagramSettings {
    int orderType = int(InstagramOrder::Mixed);
    bool checkFeed = true;
    bool checkPopular = true;
    bool checkTags = false;
    QStringList tags;
    int quality = 0;  // 0 standard, 1 low resolution, 2 thumbnail
};

class TInstagramPhotosThread final : public FetchWorker {
public:
    TInstagramPhotosThread(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm,
                           const TInstagramAccount& account, const InstagramSettings& settings)
        : FetchWorker(key, handOver, dm),
          m_account(account),
          m_settings(settings),
          m_templates(InstagramCaptionTemplates::Of(dm)),
          m_now(dm.Now()) {}

private:
    void Fetch() override {
        // The order of requests decides which list's copy of an item is kept. A stop ends the
        // fetch with no hand-over.
        if (m_settings.checkPopular && !Request(QStringLiteral("media/popular"), {})) return;
        if (m_settings.checkTags)
            for (const QString& tag : m_settings.tags)
                if (!Request(QStringLiteral("tags/") + tag + QStringLiteral("/media/recent"), {}))
                    return;
        if (m_settings.checkFeed &&
            !Request(QStringLiteral("users/self/feed"), QStringLiteral("count=500")))
            return;
        // Catches a stop after the last request, or when no list is enabled.
        if (Stopping()) return;
        // Once any items came, earlier list failures no longer count. The cache is written only
        // for a non-empty result, so an empty fetch leaves the previous file alone.
        if (!m_photos.isEmpty()) {
            OrderInstagramPhotos(m_photos, m_settings.orderType);
            SaveValue(SourceCacheFile(InstagramPhotosSource, Key(), m_account.id, Folders()),
                      m_photos);
            m_problem.clear();
        }
        // An empty result keeps entry.instagramPhotos but still sets the problem, which is empty
        // when no list failed.
        Complete([photos = m_photos, problem = m_problem](TDataSourceList& entry) {
            if (!photos.isEmpty()) entry.instagramPhotos = photos;
            entry.problem = problem;
        });
    }

    // One list; false when the worker was asked to stop.
    bool Request(const QString& endpoint, const QString& parameters) {
        if (Stopping()) return false;
        const HttpResponse response =
            Get(InstagramEndpointAddress(endpoint, parameters, m_account.access_token));
        if (Stopping()) return false;
        const InstagramAnswer answer = InstagramAnswerOf(response);
        // A failed list is recorded but not fatal; the next list is still requested.
        if (!answer.success) {
            m_problem = InstagramProblem(response, answer);
            return true;
        }
        const nlohmann::json* data = JsonMember(answer.tree, "data");
        // A missing or non-array data member adds nothing; elements without an id member are
        // skipped.
        if (data && data->is_array())
            for (const nlohmann::json& element : *data)
                if (JsonMember(element, "id")) AddMedia(element);
        return true;
    }

    void AddMedia(const nlohmann::json& element) {
        TInstagramPhoto photo = InstagramPhotoOf(element);
        if (m_ids.contains(photo.id)) return;
        m_ids.insert(photo.id);
        FillInstagramTexts(photo, m_templates, m_now);
        // Any type other than "image" counts as video and gets no address, hence no cache_name and
        // no download.
        const bool video = photo.type != QLatin1String("image");
        const QString address =
            video ? QString() : InstagramPictureAddress(photo, m_settings.quality);
        if (!address.isEmpty()) {
            // The cache name depends only on the address, so another quality setting gives another
            // file.
            photo.cache_name = MD5Name(address);
            QueuePictureUnlessCached(address, Folders().instagramImages, photo.cache_name);
        }
        m_photos.append(std::move(photo));
    }

    const TInstagramAccount m_account;
    const InstagramSettings m_settings;
    const InstagramCaptionTemplates m_templates;
    const TDateTime m_now;
    TInstagramPhotos m_photos;
    QSet<QString> m_ids;
    QString m_problem;  // of the last list that brought nothing
};

}  // namespace

void OrderInstagramPhotos(TInstagramPhotos& photos, int orderType) {
    // Fewer than two items need no ordering; stable_sort below keeps the collected order among
    // equal times or like counts.
    if (photos.size() < 2) return;
    const auto newest = [](const TInstagramPhoto& a, const TInstagramPhoto& b) {
        return a.created_time > b.created_time;
    };
    const auto mostLiked = [](const TInstagramPhoto& a, const TInstagramPhoto& b) {
        return a.likes.count > b.likes.count;
    };
    switch (InstagramOrder(orderType)) {
        case InstagramOrder::Newest:
            std::stable_sort(photos.begin(), photos.end(), newest);
            break;
        case InstagramOrder::MostLiked:
            std::stable_sort(photos.begin(), photos.end(), mostLiked);
            break;
        case InstagramOrder::Mixed: {
            TInstagramPhotos byTime = photos, byLikes = photos;
            std::stable_sort(byTime.begin(), byTime.end(), newest);
            std::stable_sort(byLikes.begin(), byLikes.end(), mostLiked);
            TInstagramPhotos mixed;
            QSet<QString> taken;
            // Each place takes the first untaken item of its list. For example, take A (newest, 1
            // like), B (oldest, 9 likes) and C (middle, 5 likes). Place 0 takes A from byTime,
            // place 1 takes B from byLikes, and place 2 skips A and takes C from byTime.
            for (qsizetype place = 0; place < photos.size(); ++place) {
                const TInstagramPhotos& from = place % 2 == 0 ? byTime : byLikes;
                for (const TInstagramPhoto& photo : from) {
                    if (taken.contains(photo.id)) continue;
                    taken.insert(photo.id);
                    mixed.append(photo);
                    break;
                }
            }
            photos = mixed;
            break;
        }
        default:
            break;
    }
}

QString InstagramProblem(const HttpResponse& response, const InstagramAnswer& answer) {
    if (answer.success) return {};
    // Transport failures, and non-JSON answers with a non-200 status, are described as request
    // problems.
    if (response.Failed()) return RequestProblem(response);
    if (!answer.tree)
        return response.status == 200 ? QStringLiteral("answer was not JSON")
                                      : RequestProblem(response);
    switch (answer.status) {
        case InstagramStatus::TokenRejected:
            return QStringLiteral("expired token");
        case InstagramStatus::NotAllowed:
            return QStringLiteral("not allowed");
        case InstagramStatus::BadParameter:
            return QStringLiteral("bad parameter");
        case InstagramStatus::RateLimited:
            return QStringLiteral("too many requests");
        case InstagramStatus::ServiceUnavailable:
            return QStringLiteral("service unavailable");
        default:
            break;
    }
    // For a status not matched above, a non-200 HTTP status comes before the service's meta code.
    if (response.status != 200) return RequestProblem(response);
    return answer.metaCode != 0 ? QStringLiteral("service error %1").arg(answer.metaCode)
                                : QStringLiteral("answer was not understood");
}

void StartInstagramPhotosFetch(TDataSourceList& entry, DataModuleAccess& dm,
                               const FetchHandOver& handOver) {
    TSafeRegistry& key = *entry.settingsKey;
    TInstagramAccount account;
    // Without a matching account, the problem is set and no worker starts, so entry.worker stays
    // as it was.
    if (!dm.FindInstagramAccount(key.StringOr(QStringLiteral("id")), account)) {
        entry.problem = QStringLiteral("no signed-in Instagram account with this id");
        return;
    }
    InstagramSettings settings;
    settings.orderType = key.IntegerOr(QStringLiteral("orderType"), settings.orderType);
    settings.checkFeed = key.BoolOr(QStringLiteral("checkFeed"), settings.checkFeed);
    settings.checkPopular = key.BoolOr(QStringLiteral("checkPopular"), settings.checkPopular);
    settings.checkTags = key.BoolOr(QStringLiteral("checkTags"), settings.checkTags);
    // Tags are read even when checkTags is off; only Fetch consults checkTags.
    settings.tags = SplitCommaList(key.StringOr(QStringLiteral("tags")));
    settings.quality = key.IntegerOr(QStringLiteral("quality"), settings.quality);
    FetchWorker::Launch(new TInstagramPhotosThread(entry.key, handOver, dm, account, settings),
                        entry);
}
