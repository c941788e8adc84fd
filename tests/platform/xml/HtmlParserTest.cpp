/*
 * Tests HtmlParser::Parse, which turns HTML into a flat list of nodes in document order, plus the
 * image sources, link targets and meta attributes it finds on the way. NodeLine renders the nodes
 * compactly so each case compares a single string. The cases cover fragments, broken markup, whole
 * pages, the tags-only mode, and inputs built to be very deep or long.
 */
#include "xml/HtmlParser.h"

#include "QtPrinters.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using platform::HtmlNode;
using platform::HtmlParser;
using platform::HtmlParseResult;

namespace {

// The nodes in one line: tags as <name>, texts quoted.
QString NodeLine(const QList<HtmlNode>& nodes) {
    // A text node shows its text in quotes and any other node its name in angle brackets;
    // attributes are not shown.
    QStringList parts;
    for (const HtmlNode& node : nodes)
        parts << (node.isText ? "\"" + node.text + "\"" : "<" + node.name + ">");
    return parts.join(" ");
}

}  // namespace

TEST(HtmlParser, FindsImagesLinksAndTextsInDocumentOrder) {
    struct Case {
        const char* what;
        QString html;
        QStringList images, links;
        QString nodes;
    };
    // An img or a without the attribute still adds an empty entry. Upper-case tag and attribute
    // names are matched, but values keep their case. Script and style appear as tags, yet their
    // content gives neither text nor images. In the whole page the newline between head and body
    // is a text node of its own.
    const std::vector<Case> cases = {
        // Text outside any tag gets the paragraph HTML implies around it.
        {"a description fragment",
         R"(Hi <img src="http://i.example/a.jpg"> and <a href="http://l.example/">a link</a><img src='b.png' alt=x>)",
         {"http://i.example/a.jpg", "b.png"},
         {"http://l.example/"},
         R"(<p> "Hi " <img> " and " <a> "a link" <img>)"},
        {"entities decoded, script and style and comments are no text",
         R"(<p>A &amp; B &lt;c&gt; &eacute;</p><script>var x = "<img src=no>";</script><style>p{}</style><!-- hidden -->)",
         {},
         {},
         QString::fromUtf8(R"(<p> "A & B <c> é" <script> <style>)")},
        {"tags without the attribute still count",
         R"(<img alt="none"><a name="anchor">x</a><IMG SRC="UP.GIF">)",
         {"", "UP.GIF"},
         {""},
         R"(<img> <a> "x" <img>)"},
        {"broken markup is read as far as it goes",
         R"(<div><p>one<b>two</p></i></div></span><img src="late.jpg"<a href=u>three)",
         {"late.jpg"},
         {},
         R"(<div> <p> "one" <b> "two" <img> <p> "three")"},
        {"a whole page",
         R"(<!DOCTYPE html><html><head><title>T</title></head>
<body><a href="/x"><img src="/y"></a></body></html>)",
         {"/y"},
         {"/x"},
         "<html> <head> <title> \"T\" \"\n\" <body> <a> <img>"},
        {"empty", "", {}, {}, ""},
        {"plain text", "no markup at all", {}, {}, R"(<p> "no markup at all")"},
    };
    for (const Case& c : cases) {
        const HtmlParseResult result = HtmlParser::Parse(c.html);
        EXPECT_EQ(result.imageSources, c.images) << c.what;
        EXPECT_EQ(result.linkTargets, c.links) << c.what;
        EXPECT_EQ(NodeLine(result.nodes), c.nodes) << c.what;
    }
}

TEST(HtmlParser, TagsOnlyLeavesTextsOut) {
    // TagsOnly drops the text nodes but still creates the implied paragraph and still collects
    // image sources.
    const HtmlParseResult result =
        HtmlParser::Parse("a<b>b</b><img src=x>c", HtmlParser::Mode::TagsOnly);
    EXPECT_EQ(NodeLine(result.nodes), "<p> <b> <img>");
    EXPECT_EQ(result.imageSources, QStringList{"x"});
}

// Meta tags in the head or the body each become one entry. Attribute names are lower-cased, values
// keep their case, and when an attribute repeats, its first value is kept.
TEST(HtmlParser, MetaTagsWithTheirAttributes) {
    const HtmlParseResult result = HtmlParser::Parse(R"(<html><head>
<meta property="og:type" content="pinterestapp:pinboard">
<META Property="og:url" CONTENT="http://pinterest.example/ann/cats/">
<meta charset="utf-8"><meta name="x" name="y" content="first name wins">
</head><body><meta property="late" content="in the body"></body></html>)",
                                                     HtmlParser::Mode::TagsOnly);
    const QList<QMap<QString, QString>> expected = {
        {{"property", "og:type"}, {"content", "pinterestapp:pinboard"}},
        {{"property", "og:url"}, {"content", "http://pinterest.example/ann/cats/"}},
        {{"charset", "utf-8"}},
        {{"name", "x"}, {"content", "first name wins"}},
        {{"property", "late"}, {"content", "in the body"}},
    };
    EXPECT_EQ(result.metas, expected);
}

TEST(HtmlParser, DeepNestingAndLongInputsEndQuickly) {
    QElapsedTimer timer;
    timer.start();
    // Past the parser's depth bound the rest is dropped; what came before stays.
    const HtmlParseResult deep =
        HtmlParser::Parse("<img src=first>" + QString("<div>").repeated(100000) + "<img src=deep>");
    // The image before the nesting is collected, the one past the depth bound is not, and fewer
    // than 300 nodes are kept.
    EXPECT_EQ(deep.imageSources, QStringList{"first"});
    EXPECT_LT(deep.nodes.size(), 300);
    const HtmlParseResult entities =
        HtmlParser::Parse(QString("&amp;&#x41;&bogus;").repeated(50000));
    // The result is two nodes: the implied paragraph and one text node. Named and numeric
    // references decode, while the unknown one stays as written, all 50000 times over.
    ASSERT_EQ(entities.nodes.size(), 2);
    EXPECT_EQ(entities.nodes[1].text, QString("&A&bogus;").repeated(50000));
    // Both large inputs together must be parsed within five seconds.
    EXPECT_LT(timer.elapsed(), 5000);
}
