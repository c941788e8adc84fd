/*
 * Tests that RssReader reads every feed format into the same item fields. The cases cover RSS 0.90
 * to 2.0, RSS 1.0, Atom 0.3 and 1.0, the common extension namespaces, pictures, relative
 * addresses, and documents that are not feeds. Each table goes to ExpectItems, which loads every
 * document with its optional feed address and compares ItemLines over all channels with the
 * expected lines. Those lines show fields in a fixed order (title, link, description, author,
 * category, pubDate, pictures, base) with absent ones left out, so an item with no known field
 * renders as an empty string.
 */
#include "xml/RssReader.h"

#include "QtPrinters.h"
#include "RssItemLine.h"

#include <gtest/gtest.h>

using platform::RssReader;

namespace {

// An empty address means there is no feed address to resolve relative links against.
struct Case {
    const char* what;
    QByteArray document;
    QStringList items;
    QString address = {};  // where the feed came from
};

// ASSERT_TRUE returns from this helper at the first load that fails, so the later cases in the
// table are not run.
void ExpectItems(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        RssReader reader;
        ASSERT_TRUE(reader.Load(c.document, c.address))
            << c.what << ": " << reader.Error().toStdString();
        // Every document here is well-formed as written, so none may go through repair.
        EXPECT_FALSE(reader.Repaired()) << c.what;
        EXPECT_EQ(ItemLines(reader.Channels()), c.items) << c.what;
    }
}

}  // namespace

// RSS 1.0 items are read although they sit beside the channel rather than inside it, with
// dc:creator giving the author and dc:date the pubDate. The named external DTD is not fetched, yet
// &eacute; still reads as é. A prefixed root in a default namespace is read like plain RSS.
TEST(FeedFormats, EveryFormatReadsIntoTheSameItems) {
    // In Atom, the alternate link wins over edit and a related link is used when there is no
    // alternate. The summary wins over content, the author's name is kept without the email, and
    // category uses the term, not the label. Titles are plain text, so "Entry &amp; more" becomes
    // "Entry & more" and an html title loses its tags, while a text summary is re-escaped into the
    // HTML description. XHTML content is written out without its namespace, and Atom 0.3 unescapes
    // escaped mode, decodes base64 mode and takes issued as the date.
    ExpectItems({
        {"RSS 0.91 with the Netscape DTD named but not loaded",
         R"(<?xml version="1.0"?>
<!DOCTYPE rss PUBLIC "-//Netscape Communications//DTD RSS 0.91//EN"
 "http://my.netscape.com/publish/formats/rss-0.91.dtd">
<rss version="0.91"><channel><title>Old</title>
<item><title>Caf&eacute;</title><link>http://old.example/1</link><description>Hi</description></item>
</channel></rss>)",
         {"title=Café | link=http://old.example/1 | description=Hi"}},
        {"RSS 1.0: items beside the channel, Dublin Core date and author",
         R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
 xmlns="http://purl.org/rss/1.0/" xmlns:dc="http://purl.org/dc/elements/1.1/">
<channel rdf:about="http://rdf.example/"><title>RDF</title><items><rdf:Seq>
<rdf:li resource="http://rdf.example/1"/></rdf:Seq></items></channel>
<item rdf:about="http://rdf.example/1"><title>One</title><link>http://rdf.example/1</link>
<description>First</description><dc:date>2004-01-02T03:04:05Z</dc:date>
<dc:creator>Ann</dc:creator></item>
<item rdf:about="http://rdf.example/2"><title>Two</title><link>http://rdf.example/2</link></item>
</rdf:RDF>)",
         {"title=One | link=http://rdf.example/1 | description=First | author=Ann | "
          "pubDate=2004-01-02T03:04:05Z",
          "title=Two | link=http://rdf.example/2"}},
        {"RSS 0.90 namespace",
         R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
 xmlns="http://my.netscape.com/rdf/simple/0.9/"><channel><title>c</title></channel>
<item><title>Ninety</title><link>http://n.example/</link></item></rdf:RDF>)",
         {"title=Ninety | link=http://n.example/"}},
        {"Atom 1.0: the alternate link first, summary before content, author's name",
         R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>A</title>
<entry><title>Entry &amp; more</title>
<link rel="edit" href="http://a.example/edit/1"/>
<link rel="alternate" type="text/html" href="http://a.example/1"/>
<id>tag:a.example,2024:1</id><published>2024-05-06T07:08:09+02:00</published>
<updated>2024-05-07T00:00:00Z</updated><author><name>Bea</name><email>b@a.example</email></author>
<category term="news" label="News"/>
<summary>Short &lt;not a tag&gt;</summary>
<content type="html">&lt;p&gt;Long&lt;/p&gt;</content></entry>
<entry><title>Only content</title><link href="http://a.example/2"/><updated>2024-05-08T00:00:00Z</updated>
<content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml"><p>Rich <b>text</b></p></div></content></entry>
<entry><title type="html">&lt;em&gt;Marked&lt;/em&gt; up</title><link rel="related" href="http://a.example/r"/></entry>
</feed>)",
         {"title=Entry & more | link=http://a.example/1 | description=Short &lt;not a tag&gt; | "
          "author=Bea | category=news | pubDate=2024-05-06T07:08:09+02:00",
          "title=Only content | link=http://a.example/2 | description=<div><p>Rich "
          "<b>text</b></p></div> | pubDate=2024-05-08T00:00:00Z",
          "title=Marked up | link=http://a.example/r"}},
        {"Atom 0.3",
         R"(<feed version="0.3" xmlns="http://purl.org/atom/ns#"><entry><title>Old atom</title>
<link rel="alternate" type="text/html" href="http://o.example/1"/><issued>2003-12-13T08:29:29-04:00</issued>
<content type="text/html" mode="escaped">&lt;b&gt;bold&lt;/b&gt;</content></entry>
<entry><title mode="base64">RXhhbXBsZSBBdG9t</title><summary type="text/html" mode="base64">PGk+aGk8L2k+</summary></entry></feed>)",
         {"title=Old atom | link=http://o.example/1 | description=<b>bold</b> | "
          "pubDate=2003-12-13T08:29:29-04:00",
          "title=Example Atom | description=<i>hi</i>"}},
        {"a prefixed root, and RSS in a default namespace",
         R"(<r:rss xmlns:r="http://backend.userland.com/rss2" version="2.0"><r:channel>
<r:item><r:title>Prefixed</r:title><r:link>http://p.example/</r:link></r:item></r:channel></r:rss>)",
         {"title=Prefixed | link=http://p.example/"}},
    });
}

// Extensions are matched by namespace address, not by prefix. The other: elements with matching
// local names are ignored, and any prefix bound to the content address is accepted.
TEST(FeedFormats, ItemsTakeTheirTextsFromTheCommonExtensions) {
    // Declares every extension namespace on the root, plus one unrelated namespace, and puts the
    // given markup into a single item.
    const auto feed = [](const QByteArray& item) {
        return "<rss version=\"2.0\" xmlns:content=\"http://purl.org/rss/1.0/modules/content/\" "
               "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:media=\"http://search.yahoo.com/mrss/\" "
               "xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\" "
               "xmlns:xhtml=\"http://www.w3.org/1999/xhtml\" "
               "xmlns:other=\"http://other.example/\"><channel><item>" +
               item + "</item></channel></rss>";
    };
    // Priorities checked: description over content:encoded, itunes:summary over dc:description,
    // and dc:title over media:title whatever their order. A guid gives a link only when it is a
    // permalink holding an http address, and a link element wins over it. An XHTML body is written
    // out without its prefixes.
    ExpectItems({
        {"content:encoded, the blog engines' full text",
         feed("<title>T</title><content:encoded><![CDATA[<p>Full</p>]]></content:encoded>"),
         {"title=T | description=<p>Full</p>"}},
        {"the description wins over the full text",
         feed("<content:encoded>full</content:encoded><description>short</description>"),
         {"description=short"}},
        {"an XHTML body",
         feed("<xhtml:body><xhtml:p>Para <xhtml:img "
              "src=\"http://i.example/x.png\"/></xhtml:p></xhtml:body>"),
         {"description=<p>Para <img src=\"http://i.example/x.png\"/></p>"}},
        {"body in the XHTML namespace",
         feed("<body xmlns=\"http://www.w3.org/1999/xhtml\"><p>Body</p></body>"),
         {"description=<p>Body</p>"}},
        {"fullitem", feed("<fullitem>Everything</fullitem>"), {"description=Everything"}},
        {"fullitem in another namespace",
         feed("<fullitem xmlns=\"http://www.w3.org/1999/xhtml\">All of it</fullitem>"),
         {"description=All of it"}},
        {"itunes:summary before dc:description",
         feed("<dc:description>dc</dc:description><itunes:summary>show notes</itunes:summary>"),
         {"description=show notes"}},
        {"dc:description",
         feed("<dc:description>dc text</dc:description>"),
         {"description=dc text"}},
        {"titles from dc:title, then media:title",
         feed("<media:title>media</media:title><dc:title>dc</dc:title>"),
         {"title=dc"}},
        {"media:title inside a media:group",
         feed("<media:group><media:title>grouped</media:title>"
              "<media:description>said</media:description></media:group>"),
         {"title=grouped | description=said"}},
        {"a prefix bound elsewhere is not the extension",
         feed("<other:encoded>no</other:encoded><other:title>no</other:title>"),
         {""}},
        {"any prefix bound to the extension is it",
         feed("<c:encoded xmlns:c=\"http://purl.org/rss/1.0/modules/content/\">yes</c:encoded>"),
         {"description=yes"}},
        {"a permalink guid gives the link",
         feed("<guid>http://g.example/1</guid>"),
         {"link=http://g.example/1"}},
        {"so does one marked as such",
         feed("<guid isPermaLink=\"true\">http://g.example/2</guid>"),
         {"link=http://g.example/2"}},
        {"a guid marked as no link, or no web address, gives none",
         feed("<guid isPermaLink=\"false\">http://g.example/3</guid><guid>tag:x,1</guid>"),
         {""}},
        {"the link element wins over the guid",
         feed("<guid>http://g.example/4</guid><link>http://l.example/4</link>"),
         {"link=http://l.example/4"}},
        {"dates from dc:date, authors from dc:creator, categories from dc:subject",
         feed("<dc:date>2020-02-03T04:05:06Z</dc:date><dc:creator>Cy</dc:creator>"
              "<dc:subject>Topic</dc:subject>"),
         {"author=Cy | category=Topic | pubDate=2020-02-03T04:05:06Z"}},
    });
}

// Pictures come from media:thumbnail and from media:content marked as an image by medium, by an
// image/ type, or by a picture file name in any letter case. Enclosures count only with an image
// type, and video and audio are skipped. Each address appears once, in order of first appearance,
// so the thumbnail repeating a is not listed again.
TEST(FeedFormats, PicturesComeFromMediaAndImageEnclosures) {
    ExpectItems({
        {"a video channel's Atom entry with its media:thumbnail",
         R"(<feed xmlns="http://www.w3.org/2005/Atom" xmlns:media="http://search.yahoo.com/mrss/"
 xmlns:yt="http://www.youtube.com/xml/schemas/2015"><entry><yt:videoId>abc</yt:videoId>
<title>Video</title><link rel="alternate" href="https://video.example/watch?v=abc"/>
<media:group><media:title>Video</media:title>
<media:content url="https://video.example/v/abc" type="application/x-shockwave-flash" width="640"/>
<media:thumbnail url="https://img.example/abc/hq.jpg" width="480" height="360"/>
<media:description>About the video</media:description></media:group></entry></feed>)",
         {"title=Video | link=https://video.example/watch?v=abc | description=About the video | "
          "pictures=https://img.example/abc/hq.jpg"}},
        {"media:content by medium, type or picture name; enclosures of an image type",
         R"(<rss xmlns:media="http://search.yahoo.com/mrss/"><channel><item>
<media:content url="http://m.example/a" medium="image"/>
<media:content url="http://m.example/b" type="image/png"/>
<media:content url="http://m.example/c.JPG"/>
<media:content url="http://m.example/d.mp4" medium="video"/>
<media:thumbnail url="http://m.example/a"/>
<enclosure url="http://m.example/e.jpg" type="image/jpeg" length="1"/>
<enclosure url="http://m.example/f.mp3" type="audio/mpeg" length="1"/>
</item></channel></rss>)",
         {"pictures=http://m.example/a http://m.example/b http://m.example/c.JPG "
          "http://m.example/e.jpg"}},
        {"an Atom enclosure link of an image type",
         R"(<feed xmlns="http://www.w3.org/2005/Atom"><entry><link href="http://x.example/1"/>
<link rel="enclosure" type="image/gif" href="http://x.example/p.gif"/>
<link rel="enclosure" type="audio/ogg" href="http://x.example/s.ogg"/></entry></feed>)",
         {"link=http://x.example/1 | pictures=http://x.example/p.gif"}},
    });
}

// A relative address resolves against the nearest xml:base, which is itself resolved against the
// outer bases, and finally against the feed address. The base field shows the base each item ended
// with.
TEST(FeedFormats, RelativeAddressesResolveAgainstXmlBaseAndTheFeed) {
    ExpectItems({
        {"against the feed's address",
         R"(<rss xmlns:media="http://search.yahoo.com/mrss/"><channel><item><link>/relative/uri</link>
<media:thumbnail url="pics/t.jpg"/><description>d</description></item></channel></rss>)",
         {"link=http://feed.example/relative/uri | description=d | "
          "pictures=http://feed.example/news/pics/t.jpg | base=http://feed.example/news/rss.xml"},
         "http://feed.example/news/rss.xml"},
        {"xml:base of the item over that of the channel over the feed's address",
         R"(<rss><channel xml:base="http://chan.example/a/"><item xml:base="b/"><link>c</link>
<description>d</description></item><item><link>../up</link></item></channel></rss>)",
         {"link=http://chan.example/a/b/c | description=d | base=http://chan.example/a/b/",
          "link=http://chan.example/up | base=http://chan.example/a/"},
         "http://feed.example/rss.xml"},
        {"Atom's xml:base on the entry and on the link",
         R"(<feed xmlns="http://www.w3.org/2005/Atom" xml:base="http://atom.example/blog/">
<entry><link href="2024/post"/><content type="html" xml:base="http://cdn.example/">x</content></entry>
<entry><link xml:base="http://other.example/" href="p"/></entry></feed>)",
         {"link=http://atom.example/blog/2024/post | description=x | base=http://cdn.example/",
          "link=http://other.example/p | base=http://atom.example/blog/"}},
        {"absolute addresses stay as written; without any base relative ones stay relative",
         R"(<rss><channel><item><link> http://abs.example/x </link></item>
<item><link>/only/relative</link></item></channel></rss>)",
         {"link= http://abs.example/x ", "link=/only/relative"}},
    });
}

// When the root is not a feed root, Load fails, NotAFeed is set, and the error names the root as
// written, prefix included. Text that is not XML at all fails without NotAFeed.
TEST(FeedFormats, ADocumentThatIsNoFeedNamesItsRoot) {
    const std::pair<const char*, const char*> cases[] = {
        {"<!DOCTYPE html><html><head><title>Moved</title></head><body>x</body></html>",
         "not an RSS or Atom document: <html>"},
        {"<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"/>",
         "not an RSS or Atom document: <h:html>"},
        {"<opml version=\"1.0\"><body/></opml>", "not an RSS or Atom document: <opml>"},
    };
    for (const auto& [document, error] : cases) {
        RssReader reader;
        EXPECT_FALSE(reader.Load(document)) << document;
        EXPECT_TRUE(reader.NotAFeed()) << document;
        EXPECT_EQ(reader.Error(), error);
    }
    RssReader broken;
    EXPECT_FALSE(broken.Load("just words"));
    EXPECT_FALSE(broken.NotAFeed()) << "no document at all is no root to name";
}
