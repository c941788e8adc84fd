/*
 * Round-trips the settings store through its text export and import, between two separate
 * databases of one temporary profile. Describe lists a store's full contents for comparison. The
 * tests cover every value kind and awkward names, exporting one subkey, the order of keys and
 * values, names the text form cannot hold, malformed input reported with its line, and merging
 * into existing content.
 */
#include "SettingsTextFormat.h"
#include "TempProfile.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::KeyId;
using platform::SettingsDatabase;
using platform::StoredValue;
using platform::StoreError;

namespace {

// Every key and value of the store as lines, names in their stored case, walked without the
// text form so that a fault shared by export and import cannot hide.
void Describe(SettingsDatabase& db, KeyId key, const QString& path,
              std::vector<std::string>& lines) {
    // The root has an empty path and so prints as "key "; each subkey adds a backslash and its
    // name.
    lines.push_back("key " + path.toStdString());
    for (const QString& name : db.ValueNames(key)) {
        const StoredValue value = *db.ReadValue(key, name);
        // Integers print in decimal, text as it is and binary as hex. The kind prints as its
        // number, which the expectations show as 1 for text and 4 for an integer.
        const QString data = value.kind == platform::ValueKind::Dword ? QString::number(value.dword)
                             : value.kind == platform::ValueKind::Sz
                                 ? value.text
                                 : QString::fromLatin1(value.binary.toHex());
        lines.push_back(QStringLiteral("  [%1] kind %2 = [%3]")
                            .arg(name)
                            .arg(int(value.kind))
                            .arg(data)
                            .toStdString());
    }
    // Subkeys follow their key's values depth-first, in the order SubkeyNames gives.
    for (const QString& name : db.SubkeyNames(key))
        Describe(db, *db.FindSubkey(key, name), path + u'\\' + name, lines);
}

std::vector<std::string> Describe(SettingsDatabase& db) {
    std::vector<std::string> lines;
    Describe(db, SettingsDatabase::RootKey, QString(), lines);
    return lines;
}

// Creates every key on the path as needed; an empty path writes at the root.
void Write(SettingsDatabase& db, const QString& keyPath, const QString& name,
           const StoredValue& value) {
    db.WriteValue(*db.OpenPath(keyPath, true), name, value);
}

// Eight bytes of a double, always little-endian whatever the host, to serve as a binary value.
QByteArray BytesOfDays(double days) {
    QByteArray bytes(sizeof days, Qt::Uninitialized);
    qToLittleEndian(days, bytes.data());
    return bytes;
}

// source is the profile's own database; target is a second database file beside it that starts
// empty.
class SettingsTextFormatTest : public ::testing::Test {
protected:
    TempProfile profile;
    SettingsDatabase source{profile.SettingsDatabase()};
    SettingsDatabase target{profile.Root() + QStringLiteral("/target.sqlite")};
};

TEST_F(SettingsTextFormatTest, EveryKindAndAwkwardNameComesBackExactly) {
    const QString frame = QStringLiteral("DesktopBackground\\Frames\\{0F1E2D3C-AAAA-BBBB-CCCC-01}");
    // Covers the int32 extremes; text with quotes, backslashes, line breaks, NUL and other
    // controls; text that looks like the format's own syntax or escapes; empty text and empty
    // bytes; the unnamed value; and names holding quotes, =, ] and a line break.
    const std::vector<std::pair<QString, StoredValue>> values = {
        {"enabled", StoredValue::FromDword(1)},
        {"Left", StoredValue::FromDword(INT32_MIN)},
        {"TOP", StoredValue::FromDword(INT32_MAX)},
        {"notes", StoredValue::FromText("two\nlines \"quoted\" back\\slash")},
        {"tabs", StoredValue::FromText("\ttab\rreturn\r\n")},
        {"empty", StoredValue::FromText(QString())},
        {"unicode", StoredValue::FromText(QStringLiteral("Zo\u00eb \u65e5\u672c \U0001F600"))},
        {"controls", StoredValue::FromText(QString(QChar(0)) + "\x01\x1f\x7f\\x41")},
        {"lookalikes", StoredValue::FromText("100% [x] ; \"=dword:1\" %41")},
        {"spaces", StoredValue::FromText("  both ends  ")},
        {"howManyTime", StoredValue::FromBinary(BytesOfDays(1.0))},
        {"noBytes", StoredValue::FromBinary(QByteArray())},
        {"bytes", StoredValue::FromBinary(QByteArray("\0\xff\x10", 3))},
        {"", StoredValue::FromText("the unnamed value")},
        {"with \"quotes\" \\ = ] and\nbreak", StoredValue::FromDword(-7)},
        {QStringLiteral("  padded \u00fcn\u00efcode\t"), StoredValue::FromDword(0)},
    };
    for (const auto& [name, value] : values) Write(source, frame, name, value);
    Write(source, QString(), QStringLiteral("atRoot"), StoredValue::FromDword(5));
    // Keys without values, some holding %, brackets, quotes, tabs or a newline; "Parent
    // Only\Child" also makes its parent.
    const QStringList bareKeys = {
        "Empty Leaf",        "Parent Only\\Child",  "100% sure\\%41",
        "brackets [a] ]",    "\"quoted\" ; semi",   QStringLiteral("  padded \u00c4\u00d6  "),
        "tab\tand\nnewline", "Mixed\\CaSe\\deeper",
    };
    for (const QString& path : bareKeys) source.OpenPath(path, true);

    // An empty path exports the whole store.
    const auto text = ExportSettings(source, QString());
    ASSERT_TRUE(text.has_value());
    const ImportResult imported = ImportSettings(target, *text);
    ASSERT_TRUE(imported.Ok()) << imported.error.toStdString() << "\n" << text->toStdString();

    EXPECT_EQ(Describe(target), Describe(source)) << text->toStdString();
    // Exporting the imported copy must give identical text, so the export is deterministic.
    EXPECT_EQ(ExportSettings(target, QString()), text);
}

TEST_F(SettingsTextFormatTest, AnExportedSubkeyImportsToTheSamePlaceInItsStoredCase) {
    Write(source, "Sources\\{S1}\\Feed", "url", StoredValue::FromText("http://x"));
    Write(source, "Sources\\{S1}", "kind", StoredValue::FromDword(3));
    Write(source, "Sources", "outside", StoredValue::FromDword(1));
    Write(source, "Sources\\{S2}", "outside", StoredValue::FromDword(2));

    // The subkey is named in other letter case, yet the text carries its full path in its stored
    // case. It therefore imports to Sources\{S1} in the target, with parents created empty, while
    // the values of Sources itself and of {S2} stay out.
    const auto text = ExportSettings(source, QStringLiteral("sources\\{s1}"));
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(ImportSettings(target, *text).Ok());

    EXPECT_EQ(Describe(target), (std::vector<std::string>{
                                    "key ",
                                    "key \\Sources",
                                    "key \\Sources\\{S1}",
                                    "  [kind] kind 4 = [3]",
                                    "key \\Sources\\{S1}\\Feed",
                                    "  [url] kind 1 = [http://x]",
                                }));
    // A path that names no key gives nothing.
    EXPECT_FALSE(ExportSettings(source, QStringLiteral("Sources\\{S3}")).has_value());
}

TEST_F(SettingsTextFormatTest, KeysAndValuesComeInCaseInsensitiveOrderEachKeyBeforeItsSubkeys) {
    // Paths are looked up ignoring case, so "a\y\x" lands under the "A" created by "A\Z" and keeps
    // that stored case.
    for (const char* path : {"b", "A\\Z", "a\\y\\x", "C", "a\\y"}) source.OpenPath(path, true);
    // Not ASCII: the order still ignores case ("\u00e4" sorts with "\u00c4").
    source.OpenPath(QStringLiteral("\u00c4b"), true);
    source.OpenPath(QStringLiteral("\u00e4a"), true);
    Write(source, "A", "b2", StoredValue::FromDword(1));
    Write(source, "A", "B1", StoredValue::FromText("t"));
    Write(source, "A", "a", StoredValue::FromBinary(QByteArray("\x0a\xbc", 2)));

    // The text opens with a comment line, then each key follows a blank line as a bracketed path,
    // the root as []. Values are "name"=kind:data, with binary in lowercase hex, sorted a, B1, b2
    // ignoring case. Keys go depth-first, so A\y\x comes before A\Z.
    EXPECT_EQ(ExportSettings(source, QString()), QStringLiteral("; Tilevista settings export\n"
                                                                "\n[]\n"
                                                                "\n[A]\n"
                                                                "\"a\"=binary:0abc\n"
                                                                "\"B1\"=sz:\"t\"\n"
                                                                "\"b2\"=dword:1\n"
                                                                "\n[A\\y]\n"
                                                                "\n[A\\y\\x]\n"
                                                                "\n[A\\Z]\n"
                                                                "\n[b]\n"
                                                                "\n[C]\n"
                                                                "\n[\u00e4a]\n"
                                                                "\n[\u00c4b]\n"));
}

TEST_F(SettingsTextFormatTest, KeyNamesTheTextFormCannotHoldAreAStoreError) {
    // A key name that is empty or holds a backslash cannot appear in a bracketed path, so export
    // throws.
    for (const QString& name : {QStringLiteral("back\\slash"), QString()}) {
        SettingsDatabase db(profile.Root() + QStringLiteral("/odd.sqlite"));
        // The same file is reopened on each pass, so the root is cleared to drop the previous
        // pass's key.
        db.DeleteKey(SettingsDatabase::RootKey);
        db.CreateSubkey(*db.OpenPath(QStringLiteral("Parent"), true), name);
        EXPECT_THROW(ExportSettings(db, QString()), StoreError) << name.toStdString();
    }
}

TEST_F(SettingsTextFormatTest, MalformedInputIsRejectedWithItsLineAndChangesNothing) {
    Write(target, "Keep", "x", StoredValue::FromDword(1));
    const auto before = Describe(target);
    // Valid lines first: they would change the store if anything were applied early.
    const QString prefix = "; export\n[Keep]\n\"x\"=dword:2\n[New]\n";
    struct Case {
        QString text;
        int line;
        QString complaint;
    };
    // The prefix takes four lines, so its first bad line is 5; comments, blank lines and \r\n ends
    // all count as lines. Rejected are: values before any key; unclosed or empty key names; %
    // without two hex digits, or one that gives a backslash; unclosed value names and unknown
    // escapes; spaces around =; kinds other than lowercase dword, sz or binary; integers outside
    // signed 32 bits or not plain decimal or hex; unquoted or trailing text; and odd-length or
    // spaced hex.
    const std::vector<Case> cases = {
        {"\"x\"=dword:1\n[Keep]\n", 1, "before the first [key]"},
        {"\r\n; comment\r\n\r\n\"x\"=dword:1\r\n", 4, "before the first [key]"},
        {prefix + "[Unclosed\n", 5, "must end with ]"},
        {prefix + "[A\\\\B]\n", 5, "empty name"},
        {prefix + "[A\\]\n", 5, "empty name"},
        {prefix + "[\\A]\n", 5, "empty name"},
        {prefix + "[A%4]\n", 5, "two hex digits"},
        {prefix + "[A%zz]\n", 5, "two hex digits"},
        {prefix + "[A%5CB]\n", 5, "cannot contain a backslash"},
        {prefix + "\"name=dword:1\n", 5, "no closing quote"},
        {prefix + "\"name\\\"=dword:1\n", 5, "no closing quote"},
        {prefix + "\"na\\qme\"=dword:1\n", 5, "unknown escape \\q"},
        {prefix + "\"a\"=sz:\"\\x4\"\n", 5, "two hex digits"},
        {prefix + "\"a\" = dword:1\n", 5, "expected ="},
        {prefix + "\"a\"=qword:1\n", 5, "dword:, sz: or binary:"},
        {prefix + "\"a\"=DWORD:1\n", 5, "dword:, sz: or binary:"},
        {prefix + "\"a\"=dword:2147483648\n", 5, "signed 32-bit"},
        {prefix + "\"a\"=dword:-2147483649\n", 5, "signed 32-bit"},
        {prefix + "\"a\"=dword:0x100000000\n", 5, "signed 32-bit"},
        {prefix + "\"a\"=dword:12abc\n", 5, "signed 32-bit"},
        {prefix + "\"a\"=dword:+1\n", 5, "signed 32-bit"},
        {prefix + "\"a\"=dword:\n", 5, "signed 32-bit"},
        {prefix + "\"a\"=sz:unquoted\n", 5, "in quotes"},
        {prefix + "\"a\"=sz:\"x\"y\n", 5, "after the closing quote"},
        {prefix + "\"a\"=binary:abc\n", 5, "even number"},
        {prefix + "\"a\"=binary:zz\n", 5, "hex digits only"},
        {prefix + "\"a\"=binary:00 0\n", 5, "hex digits only"},
        {prefix + "enabled=1\n", 5, "expected a [key] line"},
        {prefix + "\"a\"=dword:1\n\"b\"=dword:x\n", 6, "signed 32-bit"},
    };
    for (const Case& c : cases) {
        const ImportResult result = ImportSettings(target, c.text);
        const QString where = QStringLiteral("line %1: ").arg(c.line);
        // Each error starts with its line and names the problem, and the target must be untouched,
        // so the valid lines before the bad one are not applied either.
        EXPECT_TRUE(result.error.startsWith(where))
            << c.text.toStdString() << " gave " << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(c.complaint))
            << c.text.toStdString() << " gave " << result.error.toStdString();
        EXPECT_EQ(Describe(target), before) << c.text.toStdString();
    }
}

TEST_F(SettingsTextFormatTest, ImportMergesIntoWhatIsThereAndToleratesHandEditing) {
    Write(target, "A", "x", StoredValue::FromDword(1));
    Write(target, "A", "y", StoredValue::FromDword(2));
    Write(target, "A", "z", StoredValue::FromDword(3));
    target.OpenPath(QStringLiteral("A\\Old"), true);

    // A byte order mark, Windows line ends, comments, indentation, a key given twice.
    const QString text = QStringLiteral(
        "\ufeff; edited by hand\r\n"
        "\r\n"
        "[A]\r\n"
        "\"x\"=dword:0xFFFFFFFF\r\n"
        "   \"Z\"=sz:\"first\"   \r\n"
        "[A\\New]\r\n"
        "[a]\r\n"
        "\"z\"=sz:\"  later wins  \"\r\n");
    // Existing content is overwritten or left alone, never cleared. x becomes -1 from 0xFFFFFFFF
    // and y stays. z takes the later text with its spaces and keeps its stored name case. Old
    // survives beside New.
    const ImportResult result = ImportSettings(target, text);
    ASSERT_TRUE(result.Ok()) << result.error.toStdString();

    EXPECT_EQ(Describe(target), (std::vector<std::string>{
                                    "key ",
                                    "key \\A",
                                    "  [x] kind 4 = [-1]",
                                    "  [y] kind 4 = [2]",
                                    "  [z] kind 1 = [  later wins  ]",
                                    "key \\A\\New",
                                    "key \\A\\Old",
                                }));
}

}  // namespace
