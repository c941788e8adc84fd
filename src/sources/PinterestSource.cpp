/*
 * Refreshes a Pinterest source on a worker. StartPinterestFetch reads pathsOrder and orderBy from
 * the source's settings and launches TPinterestRSSThread, whose Fetch loads each path's RSS feed,
 * turns every item into a pin with PinOf, queues the pictures, orders the pins with OrderPins,
 * caches them and hands them to the entry through Complete.
 */
#include "PinterestSource.h"

#include "CacheFiles.h"
#include "Encodings.h"
#include "FeedMarkup.h"
#include "PictureCache.h"
#include "PinterestAddress.h"
#include "ServiceTimes.h"
#include "ShuffleList.h"
#include "SourceCaches.h"

#include <algorithm>

namespace {

class TPinterestRSSThread final : public FetchWorker {
public:
    TPinterestRSSThread(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm,
                        const QStringList& paths, int orderBy)
        : FetchWorker(key, handOver, dm),
          m_paths(paths),
          m_orderBy(orderBy),
          m_random(dm.Random().generate()) {}

private:
    void Fetch() override {
        TPinterestRSSItems pins;
        QString problem;  // of the last board that did not read
        // Stopping is checked before and after each request, so a stop during a slow feed returns
        // without handing anything over.
        for (const QString& path : m_paths) {
            if (Stopping()) return;
            if (path.trimmed().isEmpty()) continue;
            const HttpResponse response = Get(PinterestFeedAddress(path));
            if (Stopping()) return;
            // problem is overwritten for every non-blank path, so it ends up describing the last
            // such path: empty when that one read, even if earlier ones failed.
            problem = RequestProblem(response);
            if (!problem.isEmpty()) continue;
            platform::RssReader reader;
            if (!reader.Load(response.body)) {
                problem = QStringLiteral("feed did not parse");
                continue;
            }
            for (const platform::RssChannel& channel : reader.Channels())
                for (const platform::RssItem& item : channel.items) {
                    pins << PinOf(item, path);
                    // The pin just appended is taken back by reference to queue its picture; a pin
                    // without a picture has no cache name and queues nothing.
                    const TPinterestRSSItem& pin = pins.last();
                    if (!pin.cache_name.isEmpty())
                        QueuePictureUnlessCached(pin.image_url, Folders().pinterestImages,
                                                 pin.cache_name);
                }
        }
        if (Stopping()) return;
        OrderPins(pins, m_orderBy, m_random);
        // The cache keeps the last pins that were found, for the next start.
        if (!pins.isEmpty())
            SaveValue(SourceCacheFile(PinterestSource, Key(), {}, Folders()), pins);
        // Boards that did not read are only a problem when no pin came at all.
        if (!pins.isEmpty()) problem.clear();
        // Complete gets copies of the pins and the problem, so the hand-over does not depend on
        // this worker's locals.
        Complete([pins, problem](TDataSourceList& entry) {
            entry.pinterestItems = pins;
            entry.problem = problem;
        });
    }

    const QStringList m_paths;
    const int m_orderBy;
    QRandomGenerator m_random;  // the worker's own: the data module's belongs to the main thread
};

}  // namespace

TPinterestRSSItem PinOf(const platform::RssItem& item, const QString& path) {
    TPinterestRSSItem pin;
    pin.title = item.title;
    pin.pubDate = ParseRfc822Time(item.pubDate);
    pin.link = item.link;
    pin.path = path;
    const platform::HtmlParseResult parsed = platform::HtmlParser::Parse(item.description);
    if (!parsed.imageSources.isEmpty()) {
        pin.image_url = parsed.imageSources.first().trimmed();
        // Every "_b." in the address is replaced, in any letter case, and the cache name is taken
        // from the address after the change.
        pin.image_url.replace(QStringLiteral("_b."), QStringLiteral("_c."), Qt::CaseInsensitive);
        pin.cache_name = MD5Name(pin.image_url);
    }
    pin.text = JoinedTexts(parsed);
    return pin;
}

void OrderPins(TPinterestRSSItems& pins, int orderBy, QRandomGenerator& random) {
    switch (PinOrder(orderBy)) {
        case PinOrder::Date:
            // By the time itself: as texts "9.5" would come after "45000.5".
            std::stable_sort(pins.begin(), pins.end(),
                             [](const TPinterestRSSItem& a, const TPinterestRSSItem& b) {
                                 // Newest first; stable_sort keeps pins with equal dates in the
                                 // order the feeds gave them.
                                 return a.pubDate > b.pubDate;
                             });
            break;
        case PinOrder::Random:
            ShuffleList(pins, random);
            break;
        default:
            break;
    }
}

void StartPinterestFetch(TDataSourceList& entry, DataModuleAccess& dm,
                         const FetchHandOver& handOver) {
    TSafeRegistry& settings = *entry.settingsKey;
    const QString paths = settings.StringOr(QStringLiteral("pathsOrder"));
    if (paths.trimmed().isEmpty()) {
        entry.problem = QStringLiteral("no boards named");
        return;
    }
    // The comma-separated list is split into paths here; orderBy falls back to 0, the collected
    // order.
    FetchWorker::Launch(new TPinterestRSSThread(entry.key, handOver, dm, SplitCommaList(paths),
                                                settings.IntegerOr(QStringLiteral("orderBy"), 0)),
                        entry);
}
