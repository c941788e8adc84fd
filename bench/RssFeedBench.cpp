// Reading a large feed as the feed source's worker does: a 5.8 MB RSS 2.0 document of 2,000
// items with HTML descriptions (paragraphs, links, two pictures each) is read, every item turned
// into its record (texts, flattened title, links, pictures and their MD5 names) and the list
// written as the source's cache file. The same items as an Atom feed of the same size read
// alike.
#include "CacheFiles.h"
#include "RssSource.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The records made are checked against this count.
constexpr int Items = 2000;

// Builds one item's HTML: a picture, ten paragraphs each with bold text, entities and a link, then
// a second picture. It is HTML-escaped so that it sits as text inside the description element, and
// the reader must unescape it to see the markup.
QByteArray DescriptionOf(int item) {
    QByteArray html = "<div class=\"entry\"><p><img src=\"http://127.0.0.1/pictures/" +
                      QByteArray::number(item) + "-a.jpg\" width=\"300\"/></p>";
    for (int paragraph = 0; paragraph < 10; ++paragraph)
        html += "<p>Paragraph " + QByteArray::number(paragraph) +
                " of item with <b>bold</b> words, &amp; entities &eacute; and a "
                "<a href=\"http://127.0.0.1/articles/" +
                QByteArray::number(item) + "/" + QByteArray::number(paragraph) +
                "\">link</a> to read further about the day's news and its background.</p>";
    html += "<p><img src=\"http://127.0.0.1/pictures/" + QByteArray::number(item) +
            "-b.png\"/></p></div>";
    // Escaping also doubles the entities: "&amp;" becomes "&amp;amp;".
    return QString::fromUtf8(html).toHtmlEscaped().toUtf8();
}

QByteArray RssFeedOfAbout6MB() {
    QByteArray feed =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>"
        "<title>Bench feed</title><link>http://127.0.0.1/</link><description>d</description>\n";
    // The minute is 10 + item % 50, so it stays within 10 to 59: item 57 gives 10:17.
    for (int item = 0; item < Items; ++item)
        feed += "<item><title>Item " + QByteArray::number(item) +
                " &amp; its &lt;title&gt;</title><link>http://127.0.0.1/articles/" +
                QByteArray::number(item) +
                "</link><pubDate>Sat, 12 Dec 2026 10:" + QByteArray::number(10 + item % 50) +
                ":00 +0100</pubDate><author>desk@example.org</author><category>News</category>"
                "<description>" +
                DescriptionOf(item) + "</description></item>\n";
    return feed + "</channel></rss>\n";
}

// The same items and descriptions as the RSS feed, in Atom elements, with the escaped HTML in an
// html content element.
QByteArray AtomFeedOfAbout6MB() {
    QByteArray feed =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<feed xmlns=\"http://www.w3.org/2005/Atom\">"
        "<title>Bench feed</title><link href=\"http://127.0.0.1/\"/><id>tag:bench</id>\n";
    for (int item = 0; item < Items; ++item)
        feed += "<entry><title>Item " + QByteArray::number(item) +
                " &amp; its &lt;title&gt;</title><link rel=\"alternate\" "
                "href=\"http://127.0.0.1/articles/" +
                QByteArray::number(item) +
                "\"/><published>2026-12-12T10:" + QByteArray::number(10 + item % 50) +
                ":00+01:00</published><author><name>desk</name></author><category term=\"News\"/>"
                "<content type=\"html\">" +
                DescriptionOf(item) + "</content></entry>\n";
    return feed + "</feed>\n";
}

// Times the three phases separately: parsing, turning items into records, and writing the cache
// file. Each phase total is kept over all iterations.
void ReadFeedIntoRecordsAndCache(benchmark::State& state, const QByteArray& feed) {
    QTemporaryDir folder;
    const QString cacheFile = folder.filePath(QStringLiteral("feed.arr"));
    qsizetype pictures = 0;
    double readMs = 0, recordsMs = 0, cacheMs = 0;
    for (auto _ : state) {
        QElapsedTimer phase;
        phase.start();
        platform::RssReader reader;
        // SkipWithError does not leave the loop body, so the later phases still run on a failed
        // read.
        if (!reader.Load(feed)) state.SkipWithError("the feed did not read");
        readMs += phase.nsecsElapsed() / 1e6;
        phase.restart();
        const TRSSItems items = RssItemsOf(reader);
        recordsMs += phase.nsecsElapsed() / 1e6;
        phase.restart();
        if (!SaveValue(cacheFile, items)) state.SkipWithError("the cache file was not written");
        cacheMs += phase.nsecsElapsed() / 1e6;
        // Reset on each iteration, so the counter reports the last iteration's records only.
        pictures = 0;
        for (const TRSSItem& item : items) pictures += item.photos.size();
        if (items.size() != Items) state.SkipWithError("items were lost");
    }
    state.counters["feed_MB"] = feed.size() / 1e6;
    state.counters["pictures"] = double(pictures);
    // Wall time of each phase, for where the time goes.
    state.counters["read_ms"] = readMs / state.iterations();
    state.counters["records_ms"] = recordsMs / state.iterations();
    state.counters["cache_ms"] = cacheMs / state.iterations();
}
void ReadRssFeed(benchmark::State& state) {
    ReadFeedIntoRecordsAndCache(state, RssFeedOfAbout6MB());
}
void ReadAtomFeed(benchmark::State& state) {
    ReadFeedIntoRecordsAndCache(state, AtomFeedOfAbout6MB());
}

// Ten repetitions of one iteration each. Only the aggregates over the repetitions are reported.
BENCHMARK(ReadRssFeed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);
BENCHMARK(ReadAtomFeed)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
