/*
 * Checks XmlToJson, which turns an XML document into nested JSON objects holding #name and
 * #children, where each child is either such an object or a string of text. On failure it returns
 * no document and fills the error string; on success the error stays empty. Separate tests cover
 * an external entity reference, which stays as literal text, and an entity bomb, which must be
 * refused within two seconds.
 */
#include "xml/XmlToJson.h"

#include "HostileXml.h"
#include "QtPrinters.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using platform::XmlToJson;

namespace {

// An export with an external DTD in its DOCTYPE, attributes on the root, and CDATA content that
// itself holds an XML declaration. The expected JSON keeps that CDATA verbatim as one string and
// drops every attribute.
const QByteArray kTwoNotes = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE en-export SYSTEM "http://xml.evernote.com/pub/evernote-export2.dtd">
<en-export export-date="20120801T101010Z" application="Evernote" version="4.x">
  <note>
    <title>Shopping &amp; more</title>
    <content><![CDATA[<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE en-note SYSTEM "http://xml.evernote.com/pub/enml2.dtd">
<en-note><div>Milk &amp; bread</div></en-note>]]></content>
    <created>20120801T090000Z</created>
    <updated>20120802T090000Z</updated>
    <note-attributes><author>ann</author></note-attributes>
  </note>
  <note>
    <content><![CDATA[<en-note/>]]></content>
    <created>20120803T090000Z</created>
  </note>
</en-export>
)";

// Turns a failure into the string "failed", so one table column can hold both outcomes.
QString Compact(const std::optional<QJsonDocument>& doc) {
    return doc ? QString::fromUtf8(doc->toJson(QJsonDocument::Compact)) : QString("failed");
}

}  // namespace

TEST(XmlToJson, ElementsBecomeNamesAndChildren) {
    struct Case {
        const char* what;
        QByteArray document;
        QString json;  // "failed" when the conversion fails
    };
    // In the third case the comment is dropped and the text on either side of it joins, so tail
    // and end become one string. The text and CDATA before b join into " x <y> z".
    const std::vector<Case> cases = {
        {"an export with two notes", kTwoNotes,
         R"({"#children":[)"
         R"({"#children":[{"#children":["Shopping & more"],"#name":"title"},)"
         R"({"#children":["<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE en-note SYSTEM )"
         R"(\"http://xml.evernote.com/pub/enml2.dtd\">\n<en-note><div>Milk &amp; bread</div>)"
         R"(</en-note>"],"#name":"content"},)"
         R"({"#children":["20120801T090000Z"],"#name":"created"},)"
         R"({"#children":["20120802T090000Z"],"#name":"updated"},)"
         R"({"#children":[{"#children":["ann"],"#name":"author"}],"#name":"note-attributes"}],)"
         R"("#name":"note"},)"
         R"({"#children":[{"#children":["<en-note/>"],"#name":"content"},)"
         R"({"#children":["20120803T090000Z"],"#name":"created"}],"#name":"note"}],)"
         R"("#name":"en-export"})"},
        {"names keep their case, empty elements have no children", "<EN-EXPORT><Note/></EN-EXPORT>",
         R"({"#children":[{"#children":[],"#name":"Note"}],"#name":"EN-EXPORT"})"},
        {"text and CDATA join; text between elements stays a piece",
         "<a> x <![CDATA[<y>]]> z<b/>tail<!-- note --> end</a>",
         R"({"#children":[" x <y> z",{"#children":[],"#name":"b"},"tail end"],"#name":"a"})"},
        {"garbage bytes", QByteArray("\xef\xbb\xbf\x00\x01<<<", 8), "failed"},
        {"empty", "", "failed"},
        {"a broken tail", "<en-export><note><title>x</title>", "failed"},
        {"two roots", "<a/><b/>", "failed"},
        {"nested too deep", hostile_xml::Nested("n", 200), "failed"},
    };
    for (const Case& c : cases) {
        QString error;
        const std::optional<QJsonDocument> doc = XmlToJson(c.document, error);
        EXPECT_EQ(Compact(doc), c.json) << c.what;
        // Ties the two outcomes together: the error is empty exactly when a document came back.
        EXPECT_EQ(error.isEmpty(), doc.has_value()) << c.what << ": " << error.toStdString();
    }
}

TEST(XmlToJson, NeverReadsAFileNamedByAnEntity) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray url = hostile_xml::SecretFileUrl(dir);
    ASSERT_FALSE(url.isEmpty());
    QString error;
    const std::optional<QJsonDocument> doc =
        XmlToJson(hostile_xml::ExternalEntity(url, "<a>", "</a>"), error);
    // The entity points at a file in a temporary folder; the output keeps the reference as text.
    EXPECT_EQ(Compact(doc), R"({"#children":["&e;"],"#name":"a"})");
}

TEST(XmlToJson, EntityBombEndsQuicklyUnexpanded) {
    QElapsedTimer timer;
    timer.start();
    QString error;
    const std::optional<QJsonDocument> doc =
        XmlToJson(hostile_xml::EntityBomb("<a>", "</a>"), error);
    EXPECT_LT(timer.elapsed(), 2000);
    // libxml2 measures what the references would grow to and refuses the document.
    EXPECT_FALSE(doc.has_value());
    EXPECT_FALSE(error.isEmpty());
}
