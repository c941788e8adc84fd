/*
 * Tests how TLanguageTable looks up, fills in and decodes texts, and how it loads language files.
 * TranslateTest loads one in-memory file per test with the application title set, and runs a table
 * of cases through Translate. Those cases pin down the rules: keys match in any case but keep
 * their spaces, and the first of two equal keys wins. An empty or missing value falls back to the
 * default text, then to the key. Placeholders are filled in order, each once, before percent
 * escapes are decoded in a single pass. LanguageFileTest checks the four accepted encodings on
 * disk, a failed load, and the shipped English file.
 */
#include "TLanguageTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One language file with an entry for every rule of the lookup.
const char* const LanguageText =
    "Empty=\n"
    "Greeting=Hello\n"
    "Lines=first%0Asecond\n"
    "LowerEscapes=a%0ab%0dc%20d\n"
    "Percent=100%25\n"
    "Literal=%250D\n"
    "Title=Welcome to <#application.title>\n"
    "Letter=Dear <#name>, from <#NAME>\n"
    "Chain=<#a>\n"
    "Padded= spaced value \n"
    "Equation=a=b=c\n"
    " Spaced=with leading space\n"
    "Spaced=without\n"
    "Spaced =with trailing space\n"
    "Duplicate=first\n"
    "DUPLICATE=second\n"
    "NoSeparator\n";

// One row of the table; name only labels failures, and each placeholder is a line of the form
// "<#name>=value".
struct TranslateCase {
    const char* name;
    QString key;
    QStringList placeholders;
    QString defaultText;
    QString expected;
};

class TranslateTest : public ::testing::Test {
protected:
    // Runs before every TEST_F, so each test starts from a freshly loaded table with the same
    // title.
    void SetUp() override {
        table.SetApplicationTitle(QStringLiteral("Tilevista"));
        table.LoadFromBytes(QByteArray(LanguageText));
    }
    TLanguageTable table;
};

TEST_F(TranslateTest, LooksUpFillsInAndDecodes) {
    const std::vector<TranslateCase> cases = {
        {"empty value takes the default", "Empty", {}, "Fallback", "Fallback"},
        {"empty value without default gives the key", "Empty", {}, {}, "Empty"},
        {"missing key takes the default", "Missing.Key", {}, "Fallback", "Fallback"},
        {"missing key without default gives the key", "Missing.Key", {}, {}, "Missing.Key"},
        {"line without separator never matches", "NoSeparator", {}, "none", "none"},
        {"key in another case matches", "gREETING", {}, {}, "Hello"},
        {"%0A splits into two lines", "Lines", {}, {}, "first\nsecond"},
        {"escapes ignore case", "LowerEscapes", {}, {}, "a\nb\rc d"},
        {"value ending in %25 ends in %", "Percent", {}, {}, "100%"},
        {"%25 before 0D stays literal", "Literal", {}, {}, "%0D"},
        {"application title", "Title", {}, {}, "Welcome to Tilevista"},
        {"placeholder fills every case", "Letter", {"<#name>=Bob"}, {}, "Dear Bob, from Bob"},
        {"placeholder name ignores case", "Letter", {"<#NaMe>=Ann"}, {}, "Dear Ann, from Ann"},
        {"placeholder value may hold =", "Letter", {"<#name>=x=y"}, {}, "Dear x=y, from x=y"},
        {"escape in placeholder value is decoded", "Chain", {"<#a>=one%0Atwo"}, {}, "one\ntwo"},
        {"placeholders apply first to last", "Chain", {"<#a>=<#b>", "<#b>=end"}, {}, "end"},
        {"a later placeholder is not revisited", "Chain", {"<#b>=end", "<#a>=<#b>"}, {}, "<#b>"},
        {"placeholder line without = is ignored", "Chain", {"<#a>"}, {}, "<#a>"},
        {"default text is filled in and decoded",
         "Missing",
         {"<#n>=5"},
         "Count:%20<#n>",
         "Count: 5"},
        {"value is not trimmed", "Padded", {}, {}, " spaced value "},
        {"value may contain =", "Equation", {}, {}, "a=b=c"},
        {"leading space is part of the key", " Spaced", {}, {}, "with leading space"},
        {"key without the space is another key", "Spaced", {}, {}, "without"},
        {"space before = is part of the key", "Spaced ", {}, {}, "with trailing space"},
        {"first of two equal keys wins", "duplicate", {}, {}, "first"},
    };
    // SCOPED_TRACE adds the case name to any failure in this iteration, so the loop reports which
    // row broke.
    for (const TranslateCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(table.Translate(c.key, c.placeholders, c.defaultText), c.expected);
    }
}

// The same entries in each encoding the loader accepts, with CRLF line ends and the non-ASCII
// entry first, right after the byte-order mark.
const QString EncodedText = QStringLiteral(
    "Caf\u00e9=Caf\u00e9 \u65e5\u672c\r\n"
    "\u00c4rger=\u00fcber\r\n"
    "Plain=ascii");

// Writes each 16-bit code unit as two bytes in the chosen order, with no byte-order mark (callers
// prepend it). For example, unit 0x1234 gives 34 12 little-endian and 12 34 big-endian. Characters
// outside the basic plane are already surrogate pairs in QString, so they need no special step.
QByteArray Utf16Bytes(const QString& text, bool littleEndian) {
    QByteArray bytes;
    for (const QChar unit : text) {
        const char low = char(unit.unicode() & 0xFF);
        const char high = char(unit.unicode() >> 8);
        bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
    }
    return bytes;
}

struct EncodingCase {
    const char* name;
    QByteArray bytes;
};

TEST(LanguageFileTest, ReadsEveryEncodingFromDisk) {
    const std::vector<EncodingCase> cases = {
        {"UTF-8 with mark", "\xEF\xBB\xBF" + EncodedText.toUtf8()},
        {"UTF-8 without mark", EncodedText.toUtf8()},
        {"UTF-16 LE", "\xFF\xFE" + Utf16Bytes(EncodedText, true)},
        {"UTF-16 BE", "\xFE\xFF" + Utf16Bytes(EncodedText, false)},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every case rewrites the same file, and Truncate keeps a longer earlier encoding from leaving
    // bytes behind.
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("English.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();

        // A new table per case, so no entry survives from the encoding before.
        TLanguageTable table;
        ASSERT_TRUE(table.LoadFromFile(path));
        // The key is asked in another case to check that case folding covers non-ASCII letters.
        // Because this entry sits right after the mark, a match also shows the mark is not part of
        // the key. The expected value has no trailing carriage return, so CRLF line ends must be
        // stripped.
        EXPECT_EQ(table.Translate(QStringLiteral("caf\u00c9")),
                  QStringLiteral("Caf\u00e9 \u65e5\u672c"));
        EXPECT_EQ(table.Translate(QStringLiteral("\u00e4RGER")), QStringLiteral("\u00fcber"));
        EXPECT_EQ(table.Translate(QStringLiteral("Plain")), QStringLiteral("ascii"));
    }
}

TEST(LanguageFileTest, MissingFileEmptiesTheTable) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TLanguageTable table;
    // Fills the table first, so the test can show that a failed load empties it rather than
    // leaving it unchanged.
    table.LoadFromBytes("Greeting=Hello");
    ASSERT_FALSE(table.IsEmpty());

    // The subdirectory does not exist, so the file cannot be opened. The load reports false, and
    // Translate then falls back to the key.
    EXPECT_FALSE(table.LoadFromFile(dir.filePath(QStringLiteral("absent/English.txt"))));
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.Translate(QStringLiteral("Greeting")), QStringLiteral("Greeting"));
}

// The file shipped beside the program: it must load and carry the captions in use.
TEST(LanguageFileTest, ShippedEnglishFileHasTheTextsInUse) {
    TLanguageTable table;
    table.SetApplicationTitle(QStringLiteral("Tilevista"));
    // The path comes from the TILEVISTA_BIN_DIR macro, which must name the build's output
    // directory.
    ASSERT_TRUE(table.LoadFromFile(QStringLiteral(TILEVISTA_BIN_DIR "/languages/English.txt")));
    // Fills the <#path> and <#reason> placeholders the three messages use.
    const QStringList path = {QStringLiteral("<#path>=/tmp/settings.sqlite"),
                              QStringLiteral("<#reason>=disk I/O error")};
    for (const char* key :
         {"TDM.Messages.SettingsStoreRecovered", "TDM.Messages.SettingsStoreNotWritable",
          "TDM.Messages.SettingsStoreTemporary"}) {
        SCOPED_TRACE(key);
        const QString text = table.Translate(QString::fromLatin1(key), path);
        // The path must stand on a line of its own, the title must be filled in, and no escape or
        // placeholder may be left over.
        EXPECT_TRUE(text.contains(QStringLiteral("\n/tmp/settings.sqlite\n")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Tilevista"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('%'))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("<#"))) << text.toStdString();
    }
    EXPECT_EQ(table.Translate(QStringLiteral("TFormDesktop.self.Caption")),
              QStringLiteral("Tilevista"));
}

}  // namespace
