/*
 * Tests how RssReader turns raw feed bytes into text. HTML named entities become characters; the
 * encoding is taken from the XML declaration, else the HTTP charset, else UTF-8; and the parser
 * writes nothing to standard error. Each case loads bytes into a fresh reader and compares the
 * title of the first item in the first channel.
 */
#include "xml/RssReader.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <thread>

using platform::RssReader;

namespace {

// Wraps a title in a minimal RSS document, with an optional declaration placed in front of it.
QByteArray FeedWithTitle(const QByteArray& title, const QByteArray& declaration = {}) {
    return declaration + "<rss><channel><item><title>" + title + "</title></item></channel></rss>";
}

}  // namespace

// Only names that HTML knows and the document does not declare itself are replaced. Escaped
// references, CDATA and comments are left as written, and none of these cases may count as a
// repair.
TEST(FeedBytes, HtmlEntitiesReadAsTheirCharacters) {
    struct Case {
        const char* what;
        QByteArray document;
        QString title;
    };
    const std::vector<Case> cases = {
        {"nbsp in a title", FeedWithTitle("Breaking&nbsp;news"), QString("Breaking\u00A0news")},
        {"accents and dashes", FeedWithTitle("Caf&eacute; &mdash; &hellip;&copy;"),
         QString("Café — …©")},
        {"the XML entities and numbers as ever", FeedWithTitle("&lt;&amp;&#233;&#x2019;&gt;"),
         QString("<&é’>")},
        {"an escaped reference stays text", FeedWithTitle("&amp;nbsp;"), "&nbsp;"},
        {"in CDATA nothing is a reference", FeedWithTitle("<![CDATA[a&nbsp;b]]>"), "a&nbsp;b"},
        {"a comment is left alone", FeedWithTitle("x<!-- &nbsp; -->y"), "xy"},
        {"an entity the document declares is not replaced",
         "<!DOCTYPE rss [<!ENTITY nbsp \"own\">]>" + FeedWithTitle("&nbsp;"), "&nbsp;"},
        {"nor one whose name HTML does not know",
         "<!DOCTYPE rss [<!ENTITY my-own.name \"x\">]>" + FeedWithTitle("&my-own.name;"),
         "&my-own.name;"},
        {"an attribute reads them too",
         "<rss><channel><item><title>t</title><link>http://e.example/?a=1&amp;b=&eacute;</link>"
         "</item></channel></rss>",
         "t"},
    };
    for (const Case& c : cases) {
        RssReader reader;
        ASSERT_TRUE(reader.Load(c.document)) << c.what << ": " << reader.Error().toStdString();
        EXPECT_FALSE(reader.Repaired()) << c.what;
        EXPECT_EQ(reader.Channels().at(0).items.at(0).title, c.title) << c.what;
    }
}

// The order checked is: a declared encoding beats the HTTP charset, which beats UTF-8. Declared
// ISO-8859-1 or US-ASCII is decoded so the Windows-1252 quote bytes read as quotes, an unknown
// charset is ignored, and text encoded twice is not undone.
TEST(FeedBytes, EncodingsReadAsBrowsersReadThem) {
    struct Case {
        const char* what;
        QByteArray document;
        QByteArray httpCharset;
        QString title;
    };
    const QByteArray windowsQuotes = "don\x92t \x93quote\x94 caf\xe9";
    const QString shown = QString::fromUtf8("don’t “quote” café");
    const std::vector<Case> cases = {
        {"declared ISO-8859-1 holding Windows-1252 quotes",
         FeedWithTitle(windowsQuotes, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
         {},
         shown},
        {"declared US-ASCII likewise",
         FeedWithTitle(windowsQuotes, "<?xml version='1.0' encoding='us-ascii'?>"),
         {},
         shown},
        {"no declaration: the HTTP charset",
         FeedWithTitle(windowsQuotes, "<?xml version=\"1.0\"?>"), "iso-8859-1", shown},
        {"the HTTP charset names any encoding", FeedWithTitle("\xcf\xf0\xe8\xe2\xe5\xf2"),
         "windows-1251", QString::fromUtf8("Привет")},
        {"the declaration wins over the HTTP charset",
         FeedWithTitle("caf\xc3\xa9", "<?xml version=\"1.0\" encoding=\"utf-8\"?>"), "iso-8859-1",
         QString::fromUtf8("café")},
        {"neither: UTF-8", FeedWithTitle("caf\xc3\xa9"), {}, QString::fromUtf8("café")},
        {"a charset nobody knows is ignored", FeedWithTitle("caf\xc3\xa9"), "no-such-set",
         QString::fromUtf8("café")},
        {"text encoded twice is left as it is",
         FeedWithTitle("caf\xc3\x83\xc2\xa9"),
         {},
         QString::fromUtf8("cafÃ©")},
    };
    for (const Case& c : cases) {
        RssReader reader;
        // The empty second argument is the feed address; the third is the HTTP charset.
        ASSERT_TRUE(reader.Load(c.document, {}, c.httpCharset))
            << c.what << ": " << reader.Error().toStdString();
        EXPECT_EQ(reader.Channels().at(0).items.at(0).title, c.title) << c.what;
    }
    // UTF-16 with its byte-order mark, where no byte-level rewrite may touch the text.
    const QString utf16Feed = QString::fromUtf8(FeedWithTitle("caf\xc3\xa9 &amp; \xe2\x80\x99"));
    // Little-endian UTF-16 is built by putting the FF FE mark before the QString's code units, two
    // bytes each.
    QByteArray utf16("\xff\xfe");
    utf16.append(reinterpret_cast<const char*>(utf16Feed.utf16()), utf16Feed.size() * 2);
    RssReader reader;
    // The iso-8859-1 charset passed here must lose to the byte-order mark, as the correctly
    // decoded title shows.
    ASSERT_TRUE(reader.Load(utf16, {}, "iso-8859-1")) << reader.Error().toStdString();
    EXPECT_EQ(reader.Channels().at(0).items.at(0).title, QString::fromUtf8("café & ’"));
}

TEST(FeedBytes, ParserPrintsNothingOnStandardError) {
    // Each document is faulty in some way: bytes invalid for the encoding, an unknown or
    // mismatched declared encoding, a cut-off document, an undeclared entity, or unclosed HTML.
    const QByteArray documents[] = {
        FeedWithTitle("broken \xff\xfe bytes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        FeedWithTitle("cut", "<?xml version=\"1.0\" encoding=\"no-such\"?>").left(40),
        "<rss><channel><item><title>&undeclared;</title></item></channel></rss>",
        "<html><body><p>not closed</body>",
        FeedWithTitle("\xff\xfe\xff\xa1", "<?xml version=\"1.0\" encoding=\"EUC-JP\"?>"),
        FeedWithTitle("\x80\x80\xff", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>"),
        FeedWithTitle("ascii", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"),
    };
    for (const QByteArray& document : documents) {
        // The result of Load is ignored, because only the silence is checked. The unknown HTTP
        // charset adds one more path that could print.
        testing::internal::CaptureStderr();
        // libxml2's error handlers are per thread: each read runs on a thread new to it.
        std::thread([&document] { RssReader().Load(document, {}, "klingon"); }).join();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << document.toStdString();
    }
}
