/*
 * Checks that RssReader::Load turns a byte array into channels of items, or fails with a non-empty
 * Error and no channels. The main table gives each document its expected Summary lines, or none
 * when the load must fail, and says whether Repaired must be set after a malformed document was
 * still read. Further tests read the name and text kept for each child element of an item. Others
 * check how an external entity reference, an entity bomb and a document of 300000 empty elements
 * are handled, the last two within a time bound.
 */
#include "xml/RssReader.h"

#include "HostileXml.h"
#include "QtPrinters.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using platform::RssChannel;
using platform::RssItem;
using platform::RssReader;

namespace {

// One line per channel and item; an item lists its non-empty named texts, then the names of
// all its child elements.
QStringList Summary(const QList<RssChannel>& channels) {
    QStringList lines;
    // Each channel prints its own line even when it has no items, so the lines show how many
    // channels were found and where each item landed.
    for (const RssChannel& channel : channels) {
        lines << "channel";
        for (const RssItem& item : channel.items) {
            QStringList parts;
            // Only these eight texts are printed. Where an item has two category elements, the
            // field holds the first: the first case expects category=One while the element names
            // list category twice.
            const std::pair<const char*, QString> named[] = {{"title", item.title},
                                                             {"link", item.link},
                                                             {"description", item.description},
                                                             {"author", item.author},
                                                             {"category", item.category},
                                                             {"comments", item.comments},
                                                             {"pubDate", item.pubDate},
                                                             {"source", item.source}};
            for (const auto& [name, text] : named)
                if (!text.isEmpty()) parts << QString(name) + "=" + text;
            // Element names follow document order and keep prefixes and case, so the list shows
            // what the reader saw even where no named text was filled, as in
            // [dc:creator,guid,TITLE].
            QStringList names;
            for (const auto& element : item.elements) names << element.name;
            parts << "[" + names.join(",") + "]";
            lines << "item " + parts.join(" | ");
        }
    }
    return lines;
}

}  // namespace

TEST(RssReader, ReadsFeedsAndRefusesWhatIsNoFeed) {
    struct Case {
        const char* what;
        QByteArray document;
        std::optional<QStringList> summary;  // nothing: the load fails
        // Checked only when the load succeeds. It is true just for the cut tail and the stray
        // ampersand, the two malformed documents that are still read.
        bool repaired = false;
    };
    // Some expectations worth tracing: dc:creator fills author while an upper-case TITLE fills
    // nothing, and link text keeps its surrounding spaces. An item outside any channel lands in a
    // second channel listed after the empty declared one. Two hundred nested b elements inside a
    // description make the load fail.
    const std::vector<Case> cases = {
        {"full item, CDATA and escaped HTML descriptions",
         R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0"><channel><title>Feed</title><link>http://feed.example/</link>
<item><title>First &amp; best</title><link>http://feed.example/1</link>
<description><![CDATA[<p>Hi <img src="http://img.example/a.jpg"> &amp; bye</p>]]></description>
<author>a@feed.example</author><category>One</category><category>Two</category>
<comments>http://feed.example/1#c</comments><pubDate>Tue, 10 Jun 2003 04:00:00 GMT</pubDate>
<source url="http://feed.example/rss">Origin</source></item>
<item><title>Second</title><description>&lt;b&gt;bold&lt;/b&gt; text</description></item>
</channel></rss>)",
         QStringList{"channel",
                     "item title=First & best | link=http://feed.example/1 | description=<p>Hi "
                     "<img src=\"http://img.example/a.jpg\"> &amp; bye</p> | "
                     "author=a@feed.example | category=One | comments=http://feed.example/1#c | "
                     "pubDate=Tue, 10 Jun 2003 04:00:00 GMT | source=Origin | "
                     "[title,link,description,author,category,category,comments,pubDate,source]",
                     "item title=Second | description=<b>bold</b> text | [title,description]"}},
        {"two channels, missing elements, extra children in order",
         R"(<rss version="2.0" xmlns:dc="http://purl.org/dc/elements/1.1/">
<channel><item><dc:creator>Ann</dc:creator><guid>g1</guid><TITLE>Upper</TITLE></item></channel>
<channel><title>Second feed</title><item/><item><link> http://x.example/ </link></item></channel>
</rss>)",
         QStringList{"channel", "item author=Ann | [dc:creator,guid,TITLE]", "channel", "item []",
                     "item link= http://x.example/  | [link]"}},
        {"markup nested in a description stays markup",
         R"(<rss><channel><item><description>a <b class="x">b &lt; c</b><br/> d</description></item></channel></rss>)",
         QStringList{"channel",
                     "item description=a <b class=\"x\">b &lt; c</b><br/> d | [description]"}},
        {"a feed without channels", "<rss version=\"2.0\"/>", QStringList{}},
        {"items without a channel are items too",
         "<rss><item><title>x</title></item><channel/></rss>",
         QStringList{"channel", "channel", "item title=x | [title]"}},
        {"other XML", "<html><body><rss/></body></html>", std::nullopt},
        {"a broken tail loses the item it cuts",
         "<rss><channel><item><title>kept</title></item><item><title>cut",
         QStringList{"channel", "item title=kept | [title]"}, true},
        {"a stray ampersand spoils nothing else",
         "<rss><channel><item><title>AT&T</title></item><item><title>next</title></item></"
         "channel></rss>",
         QStringList{"channel", "item title=AT&T | [title]", "item title=next | [title]"}, true},
        {"mismatched tags and no whole item", "<rss><channel></item></channel></rss>",
         std::nullopt},
        {"garbage bytes", QByteArray("\x00\xff\xfe garbage \x01<<>>", 17), std::nullopt},
        {"empty", "", std::nullopt},
        {"text only", "just some words", std::nullopt},
        {"nested too deep inside an item",
         "<rss><channel><item><description>" + hostile_xml::Nested("b", 200) +
             "</description></item></channel></rss>",
         std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh reader per case, so no channels or error carry over from the previous document.
        RssReader reader;
        const bool loaded = reader.Load(c.document);
        // Loading must succeed exactly when the case has a summary; the reader's error is printed
        // to explain a mismatch.
        EXPECT_EQ(loaded, c.summary.has_value()) << c.what << ": " << reader.Error().toStdString();
        if (!loaded) {
            EXPECT_FALSE(reader.Error().isEmpty()) << c.what;
            // A failed load must leave no channels, even where the document opened a channel
            // before it broke, as in the mismatched-tags case.
            EXPECT_TRUE(reader.Channels().isEmpty()) << c.what;
        } else {
            EXPECT_EQ(Summary(reader.Channels()), *c.summary) << c.what;
            EXPECT_EQ(reader.Repaired(), c.repaired) << c.what;
        }
    }
}

TEST(RssReader, ItemElementsKeepNamesAndTexts) {
    RssReader reader;
    // media:content keeps its prefix in the name and, having no content, gets an empty text.
    // Neither its url attribute nor the guid's isPermaLink attribute shows up in any name or text.
    ASSERT_TRUE(reader.Load(R"(<rss><channel><item><title>T</title><media:content
        xmlns:media="http://search.yahoo.com/mrss/" url="u"/><guid isPermaLink="false">g</guid>
        </item></channel></rss>)"));
    const QList<platform::RssElement>& elements = reader.Channels().at(0).items.at(0).elements;
    ASSERT_EQ(elements.size(), 3);
    EXPECT_EQ(elements[0].name, "title");
    EXPECT_EQ(elements[0].text, "T");
    EXPECT_EQ(elements[1].name, "media:content");
    EXPECT_EQ(elements[1].text, "");
    EXPECT_EQ(elements[2].name, "guid");
    EXPECT_EQ(elements[2].text, "g");
}

// The document declares an entity e that points at a file in a temporary folder. The load must
// still succeed, and the title keeps the literal reference, so the file's contents never reach an
// item.
TEST(RssReader, NeverReadsAFileNamedByAnEntity) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray url = hostile_xml::SecretFileUrl(dir);
    ASSERT_FALSE(url.isEmpty());
    RssReader reader;
    const bool loaded = reader.Load(hostile_xml::ExternalEntity(url, "<rss><channel><item><title>",
                                                                "</title></item></channel></rss>"));
    // The reference stays as written: the entity is neither fetched nor expanded.
    ASSERT_TRUE(loaded) << reader.Error().toStdString();
    EXPECT_EQ(reader.Channels().at(0).items.at(0).title, "&e;");
}

TEST(RssReader, EntityBombEndsQuicklyUnexpanded) {
    QElapsedTimer timer;
    timer.start();
    RssReader reader;
    const bool loaded = reader.Load(
        hostile_xml::EntityBomb("<rss><channel><item><title>", "</title></item></channel></rss>"));
    // The time bound catches a reader that expands the references before it refuses them.
    EXPECT_LT(timer.elapsed(), 2000);
    // libxml2 measures what the references would grow to and refuses the document.
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(reader.Channels().isEmpty());
}

TEST(RssReader, ADocumentOfCountlessTinyElementsIsRefusedBeforeItsTreeGrows) {
    QByteArray tiny = "<rss><channel><item><title>t</title><description>";
    for (int element = 0; element < 300000; ++element) tiny += "<a/>";
    tiny += "</description></item></channel></rss>";
    QElapsedTimer timer;
    timer.start();
    RssReader reader;
    // Three hundred thousand elements of four bytes each come to about 1.2 MB. The reader must
    // refuse this with exactly the message "document too large", and within five seconds.
    EXPECT_FALSE(reader.Load(tiny));
    EXPECT_EQ(reader.Error(), "document too large");
    EXPECT_TRUE(reader.Channels().isEmpty());
    EXPECT_LT(timer.elapsed(), 5000);
}
