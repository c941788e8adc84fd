/*
 * Refreshes a feed source on a worker. StartRssFetch checks the url setting and launches
 * TRSSThread, whose Fetch loads the feed, turns its items into records through RssItemsOf and
 * RssItemOf, queues their pictures, caches the records and hands them to the entry. A failure ends
 * the refresh through End with a reason instead of Complete.
 */
#include "RssSource.h"

#include "CacheFiles.h"
#include "FeedMarkup.h"
#include "LinkMarkup.h"
#include "PictureCache.h"
#include "ServiceTimes.h"
#include "SourceCaches.h"
#include "TextUtilities.h"

#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentMap>

namespace {

class TRSSThread final : public FetchWorker {
public:
    TRSSThread(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm,
               const QString& url, const QString& userName, const QString& password)
        : FetchWorker(key, handOver, dm), m_url(url), m_userName(userName), m_password(password) {}

private:
    void Fetch() override {
        const HttpResponse response = Get(m_url, m_userName, m_password);
        if (Stopping()) return;
        if (const QString problem = RequestProblem(response); !problem.isEmpty())
            return End(problem);
        platform::RssReader reader;
        if (!reader.Load(response.body, m_url, response.Charset()))
            return End(reader.NotAFeed() ? reader.Error() : QStringLiteral("feed did not parse"));

        const TRSSItems items = RssItemsOf(reader);
        for (const TRSSItem& item : items) {
            if (Stopping()) return;
            // photos and imagesMD5 are built together in RssItemOf, in the same order, so index i
            // pairs a picture with its cache name.
            for (qsizetype i = 0; i < item.photos.size(); ++i)
                QueuePictureUnlessCached(item.photos[i].trimmed(), Folders().rssImages,
                                         item.imagesMD5[i]);
        }
        // An empty feed empties the source but leaves the last list in the cache file.
        if (!items.isEmpty()) SaveValue(SourceCacheFile(RssSource, Key(), {}, Folders()), items);
        // note is set to empty for a feed that needed no repair, so an earlier "repaired" does not
        // linger.
        const QString note = reader.Repaired() ? QStringLiteral("repaired") : QString();
        Complete([items, note](TDataSourceList& entry) {
            entry.rssItems = items;
            entry.note = note;
        });
    }

    const QString m_url;
    const QString m_userName;
    const QString m_password;
};

// Relative addresses resolved against base; absolute ones, and all when there is no base, stay as
// written.
QStringList ResolvedAgainst(const QString& base, QStringList addresses) {
    // Only entries that are non-blank and relative after trimming are replaced; "img/a.jpg"
    // against a base ending in "/feed/" becomes the base's folder with img/a.jpg appended.
    if (base.isEmpty()) return addresses;
    const QUrl baseUrl(base);
    for (QString& address : addresses) {
        const QUrl url(address.trimmed());
        if (!address.trimmed().isEmpty() && url.isRelative())
            address = baseUrl.resolved(url).toString();
    }
    return addresses;
}

}  // namespace

TRSSItem RssItemOf(const platform::RssItem& item) {
    TRSSItem record;
    record.title = item.title;
    // When the reader left the title blank, the first element named title, in any letter case,
    // supplies it.
    if (record.title.trimmed().isEmpty())
        for (const platform::RssElement& element : item.elements)
            if (element.name.toLower() == QLatin1String("title")) {
                record.title = element.text;
                break;
            }
    record.description = item.description;
    record.author = item.author;
    record.category = item.category;
    record.link = item.link;
    record.comments = item.comments;
    record.source = item.source;
    record.pubDate = ParseRfc822Time(item.pubDate);
    // A zero from the RFC 822 reading is taken as no date, and the same text is then tried as ISO
    // 8601.
    if (record.pubDate == 0) record.pubDate = ParseIso8601Time(item.pubDate);
    record.title_flat = FlattenLine(record.title);

    const platform::HtmlParseResult parsed = platform::HtmlParser::Parse(item.description);
    // Only the description's picture and link addresses are resolved against the base; the item's
    // own pictures are added as given.
    record.photos = DistinctValues(ResolvedAgainst(item.base, parsed.imageSources) + item.pictures);
    for (const QString& photo : record.photos) record.imagesMD5 << MD5Name(photo.trimmed());
    record.urls = DistinctValues(ResolvedAgainst(item.base, parsed.linkTargets));
    const QString text = JoinedTexts(parsed);
    if (!text.isEmpty()) record.text = FlattenLine(text);
    return record;
}

TRSSItems RssItemsOf(const platform::RssReader& reader) {
    // These pointers lead into the reader's channels and stay valid only while reader lives, which
    // the blocking map below keeps within this call.
    QList<const platform::RssItem*> read;
    for (const platform::RssChannel& channel : reader.Channels())
        for (const platform::RssItem& item : channel.items) read << &item;
    // The descriptions' HTML is most of the work; a large feed is read on every core.
    QThreadPool pool;
    // blockingMapped returns only when every item is done and keeps the results in input order, so
    // the local pool can go right after.
    return QtConcurrent::blockingMapped<TRSSItems>(
        &pool, read, [](const platform::RssItem* item) { return RssItemOf(*item); });
}

void StartRssFetch(TDataSourceList& entry, DataModuleAccess& dm, const FetchHandOver& handOver) {
    TSafeRegistry& settings = *entry.settingsKey;
    const QString url = settings.StringOr(QStringLiteral("url"));
    if (!IsWebAddress(url)) {
        entry.problem = QStringLiteral("not a web address");
        return;
    }
    FetchWorker::Launch(
        new TRSSThread(entry.key, handOver, dm, url, settings.StringOr(QStringLiteral("username")),
                       settings.StringOr(QStringLiteral("password"))),
        entry);
}
