// The built tilevista-settings run as a process on a temporary profile.
#include "AccountLists.h"
#include "SettingsDatabase.h"
#include "StoredTokenCipher.h"
#include "TempProfile.h"
#include "Unprivileged.h"
#include "WriteLockHolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using platform::SettingsDatabase;
using platform::StoredValue;

namespace {

struct Outcome {
    // Starts at -1, which the tool never uses as a status (it uses 0, 1 and 2), so a run that
    // never started fails every exit-code check.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Joins the arguments with " | " so that empty arguments still show in failure messages, e.g.
// {"delete", ""} shows as "delete | ".
std::string Shown(const QStringList& args) {
    return args.join(QLatin1String(" | ")).toStdString();
}

// Starts the program with the given environment, writes all of input to its standard input, then
// closes it so a program that reads to the end can go on.
Outcome RunProgram(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                   const QByteArray& input = {}) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, args);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << program.toStdString();
        // An empty Outcome carries exit code -1 and no output, so the caller's own checks fail as
        // well.
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    // A timeout only records a failure; the exit code and output are still read and returned, so
    // the caller's checks also run.
    if (!process.waitForFinished(60000)) ADD_FAILURE() << "no end: " << Shown(args);
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "crashed: " << Shown(args);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Runs the built tool inside the given profile's environment, so each profile has its own settings
// store.
Outcome RunTool(const TempProfile& profile, const QStringList& args, const QByteArray& input = {}) {
    return RunProgram(BuiltProgram(QStringLiteral("tilevista-settings")), args,
                      profile.Environment(), input);
}

// Gives the sizeof(double) little-endian bytes of days, the stored form the cases expect for
// --days. For example, 1 gives 000000000000f03f in hex.
QByteArray DaysBytes(double days) {
    // Leaving the bytes uninitialised is fine because qToLittleEndian then overwrites every one of
    // them.
    QByteArray bytes(sizeof days, Qt::Uninitialized);
    qToLittleEndian(days, bytes.data());
    return bytes;
}

class SettingsToolTest : public ::testing::Test {
protected:
    Outcome Tool(const QStringList& args, const QByteArray& input = {}) {
        return RunTool(profile, args, input);
    }
    void Set(const QString& key, const QString& name, const QString& option, const QString& data) {
        const Outcome run = Tool({"set", key, name, option, data});
        // ASSERT_EQ only returns from Set, not from the test, so a failed set does not stop the
        // calling test.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    QByteArray ExportAll() {
        const Outcome run = Tool({"export"});
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        return run.out;
    }

    // gtest makes a new fixture for each test, so every test starts with its own empty temporary
    // profile.
    TempProfile profile;
};

TEST_F(SettingsToolTest, EveryKindReadsBackAsWritten) {
    struct Case {
        QString option;
        QString data;
        StoredValue stored;
        QByteArray printed;
    };
    // Each case gives the option and text passed to set, the value the store must then hold, and
    // what get must print. "0xFFFFFFFF" is taken as a 32-bit pattern and stored as -1, while the
    // over-range cases are rejected in the bad-arguments test.
    const std::vector<Case> cases = {
        {"--dword", "-5", StoredValue::FromDword(-5), "-5\n"},
        {"--dword", "0xFFFFFFFF", StoredValue::FromDword(-1), "-1\n"},
        {"--dword", "0x7fffffff", StoredValue::FromDword(INT32_MAX), "2147483647\n"},
        {"--dword", "-2147483648", StoredValue::FromDword(INT32_MIN), "-2147483648\n"},
        {"--sz", QStringLiteral("two words Zo\u00eb \u65e5\u672c \U0001F600"),
         StoredValue::FromText(QStringLiteral("two words Zo\u00eb \u65e5\u672c \U0001F600")),
         "two words Zo\xc3\xab \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80\n"},
        {"--sz", "line one\nline\ttwo \"q\" \\",
         StoredValue::FromText("line one\nline\ttwo \"q\" \\"), "line one\nline\ttwo \"q\" \\\n"},
        {"--sz", "", StoredValue::FromText(QString()), "\n"},
        {"--days", "0.5", StoredValue::FromBinary(DaysBytes(0.5)), "0.5\n"},
        {"--days", "0.30000000000000004", StoredValue::FromBinary(DaysBytes(0.1 + 0.2)),
         "0.30000000000000004\n"},
        {"--days", "-45000.25", StoredValue::FromBinary(DaysBytes(-45000.25)), "-45000.25\n"},
    };
    // Each case gets its own value name, "value<i>", in the same key, so the earlier values stay
    // in the store while later ones are written.
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const QString name = QStringLiteral("value%1").arg(i);
        Set(QStringLiteral("Frames\\{F}"), name, c.option, c.data);
        const Outcome got = Tool({"get", "Frames\\{F}", name});
        EXPECT_EQ(got.exitCode, 0) << got.err.toStdString();
        EXPECT_EQ(got.out, c.printed) << c.option.toStdString() << " " << c.data.toStdString();

        // The store is opened in this process after each tool run, to check the stored form and
        // not only the printed one. It is destroyed at the end of each iteration, before the next
        // tool run.
        SettingsDatabase db(profile.SettingsDatabase());
        // OpenPath with false gives no key for a missing path (as the delete test shows), so the
        // dereference relies on set having made the key.
        const auto stored = db.ReadValue(*db.OpenPath(QStringLiteral("Frames\\{F}"), false), name);
        EXPECT_EQ(stored, c.stored) << c.option.toStdString() << " " << c.data.toStdString();
    }
}

TEST_F(SettingsToolTest, TokensSetByScriptAreKeptEncipheredAndLoadAsTheProgramLoadsThem) {
    const QString account = QStringLiteral("Twitter\\Accounts\\12345");
    const QString token = QStringLiteral("12345-tok/en+=\u00e9");
    Set(account, "oauth_token", "--token", token);
    Set(account, "OAUTH_TOKEN_SECRET", "--token", "secret");
    Set(account, "screen_name", "--sz", "anna");

    // The accounts are loaded through the same list loader the program uses, with the program's
    // cipher as the decipher step. The user id 12345 comes from the key name, and
    // "OAUTH_TOKEN_SECRET" is still found as the secret.
    const TTwitterAccounts accounts = LoadTwitterAccounts(
        [](const QString& stored) { return StoredTokenCipher::OfProgram().Decipher(stored); });
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts[0].user_id, 12345);
    EXPECT_EQ(accounts[0].oauth_token, token);
    EXPECT_EQ(accounts[0].oauth_token_secret, QStringLiteral("secret"));

    // Neither the store, nor get, nor export holds the token in clear.
    const Outcome got = Tool({"get", account, "oauth_token"});
    EXPECT_EQ(got.exitCode, 0) << got.err.toStdString();
    EXPECT_FALSE(got.out.contains("tok/en"));
    // trimmed() drops the newline that get prints, leaving only the enciphered text, which must
    // decipher back to the token.
    EXPECT_EQ(StoredTokenCipher::OfProgram().Decipher(QString::fromUtf8(got.out.trimmed())), token);
    EXPECT_FALSE(ExportAll().contains("tok/en"));

    // A token in clear is refused on the way in and never shown on the way out.
    const Outcome plain = Tool({"set", account, "access_token", "--sz", "plain-token"});
    // Exit code 2 is the usage error, and the message points to --token as the way to store a
    // token.
    EXPECT_EQ(plain.exitCode, 2);
    EXPECT_TRUE(plain.err.contains("--token")) << plain.err.toStdString();
    {
        // A clear token is written straight into the store, past the tool's refusal. The braces
        // close the store before the tool runs again.
        SettingsDatabase db(profile.SettingsDatabase());
        db.WriteValue(*db.OpenPath(account, false), QStringLiteral("access_token"),
                      StoredValue::FromText(QStringLiteral("plain-token")));
    }
    const Outcome hidden = Tool({"get", account, "access_token"});
    // Exit code 1 with the value nowhere in the output: get withholds a stored token that is not
    // enciphered.
    EXPECT_EQ(hidden.exitCode, 1);
    EXPECT_FALSE(hidden.out.contains("plain-token") || hidden.err.contains("plain-token"));
}

TEST_F(SettingsToolTest, NamesMatchWithoutCaseAndShowTheCaseFirstWritten) {
    Set("DesktopBackground\\Frames", "Left", "--dword", "10");
    Set("desktopbackground\\FRAMES", "LEFT", "--dword", "20");

    // Both sets named the same value regardless of case, so the second write, 20, replaced the
    // first.
    EXPECT_EQ(Tool({"get", "DESKTOPBACKGROUND\\frames", "left"}).out, "20\n");
    // A subkey is listed with a trailing backslash, in the spelling first written ("Frames", not
    // "FRAMES").
    EXPECT_EQ(Tool({"list", "desktopbackground"}).out, "Frames\\\n");
    // Each value line reads name, tab, kind, tab, data.
    EXPECT_EQ(Tool({"list", "DesktopBackground\\Frames"}).out, "Left\tREG_DWORD\t20\n");
}

TEST_F(SettingsToolTest, ListKeepsEveryValueOnOneLine) {
    Set("K\\Sub", "x", "--dword", "1");
    Set("K", "multi", "--sz", "a\nb\tc\\d\r");
    Set("K", "odd\tname", "--dword", "-3");
    Set("K", "span", "--days", "1");
    {
        SettingsDatabase db(profile.SettingsDatabase());
        // Three bytes of arbitrary binary are written directly through the store; this is the case
        // the hex output check below needs.
        db.WriteValue(*db.OpenPath(QStringLiteral("K"), false), QStringLiteral("bytes"),
                      StoredValue::FromBinary(QByteArray("\x01\xab\x00", 3)));
    }

    const Outcome listed = Tool({"list", "K"});
    EXPECT_EQ(listed.exitCode, 0);
    // Subkeys come first, then values by name. Newline, tab, backslash and carriage return are
    // escaped in both names and data, so each entry fits on one tab-separated line. span holds the
    // eight bytes of 1.0.
    EXPECT_EQ(listed.out,
              "Sub\\\n"
              "bytes\tREG_BINARY\t01ab00\n"
              "multi\tREG_SZ\ta\\nb\\tc\\\\d\\r\n"
              "odd\\tname\tREG_DWORD\t-3\n"
              "span\tREG_BINARY\t000000000000f03f\n");
    // Binary data of another length than a time span prints as hex.
    EXPECT_EQ(Tool({"get", "K", "bytes"}).out, "01ab00\n");
}

TEST_F(SettingsToolTest, DeletingAKeyTakesItsWholeTreeAndNothingElse) {
    Set("A\\B\\C", "deep", "--dword", "1");
    Set("A\\B", "mid", "--sz", "x");
    Set("A\\D", "kept", "--dword", "2");

    // A lower-case path still matches A\B. Deleting it removes B and its subkey C, but not its
    // sibling D.
    EXPECT_EQ(Tool({"delete", "a\\b"}).exitCode, 0);
    EXPECT_EQ(Tool({"list", "A"}).out, "D\\\n");
    EXPECT_EQ(Tool({"get", "A\\B\\C", "deep"}).exitCode, 1);
    EXPECT_EQ(Tool({"get", "A\\D", "kept"}).out, "2\n");
    {
        SettingsDatabase db(profile.SettingsDatabase());
        EXPECT_FALSE(db.OpenPath(QStringLiteral("A\\B"), false).has_value());
        EXPECT_FALSE(db.OpenPath(QStringLiteral("A\\B\\C"), false).has_value());
    }

    // With a value name, delete removes only that value (matched without case). Key D stays, now
    // empty, so listing it prints nothing.
    EXPECT_EQ(Tool({"delete", "A\\D", "KEPT"}).exitCode, 0);
    EXPECT_EQ(Tool({"list", "A\\D"}).out, "");

    // The root goes only when asked for by name.
    EXPECT_EQ(Tool({"delete", ""}).exitCode, 2);
    EXPECT_EQ(Tool({"list", "A"}).out, "D\\\n");
    // With --all the root itself is cleared, so listing the root prints nothing.
    EXPECT_EQ(Tool({"delete", "", "--all"}).exitCode, 0);
    EXPECT_EQ(Tool({"list", ""}).out, "");
}

TEST_F(SettingsToolTest, ExportImportedIntoAFreshProfileExportsTheSameBytes) {
    Set("DesktopBackground\\Frames\\{0F1E2D3C}", "enabled", "--dword", "1");
    Set("DesktopBackground\\Frames\\{0F1E2D3C}", "notes", "--sz",
        QStringLiteral("two\nlines \"quoted\" back\\slash, Zo\u00eb \U0001F600"));
    Set("DesktopBackground\\Frames\\{0F1E2D3C}", "howManyTime", "--days", "0.25");
    // A key name with non-ASCII, %, brackets and spaces, holding an empty value name with empty
    // text, tests the export format's quoting at its edges.
    Set(QStringLiteral("Sch\u00f6n\\100% [x]"), "", "--sz", "");
    Set("Empty", "gone", "--dword", "0");
    ASSERT_EQ(Tool({"delete", "Empty", "gone"}).exitCode, 0);  // leaves a key without values
    const QByteArray exported = ExportAll();
    // An exported key with no values still shows as a section header, so the round trip keeps it.
    ASSERT_TRUE(exported.contains("[Empty]"));

    TempProfile fresh;
    // "-" makes import read from standard input, which is fed the exported bytes.
    const Outcome imported = RunTool(fresh, {"import", "-"}, exported);
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    const Outcome again = RunTool(fresh, {"export"});
    // Byte-for-byte equality: escaping, order and empty keys must all survive the round trip.
    EXPECT_EQ(again.out, exported);
}

TEST_F(SettingsToolTest, ABadImportFileChangesNothing) {
    Set("Keep", "x", "--dword", "1");
    const QByteArray before = ExportAll();
    struct Case {
        QByteArray content;
        QByteArray complaint;
    };
    const std::vector<Case> cases = {
        {"[Keep]\n\"x\"=dword:2\n[New]\n\"y\"=dword:zz\n", "line 4: "},
        {"[Keep]\n\"x\"=sz:\"\xff\xfe\"\n", "not UTF-8"},
    };
    for (const Case& c : cases) {
        // The same file is truncated and rewritten for each case.
        const QString file = profile.Root() + QStringLiteral("/import.txt");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.content);
        out.close();

        // Each bad file must exit 1, name its problem, and leave the export exactly as before.
        const Outcome run = Tool({"import", file});
        EXPECT_EQ(run.exitCode, 1) << c.content.toStdString();
        EXPECT_TRUE(run.err.contains(c.complaint)) << run.err.toStdString();
        EXPECT_EQ(ExportAll(), before) << c.content.toStdString();
    }
}

TEST_F(SettingsToolTest, BadArgumentsExitWithTheUsageAndChangeNothing) {
    Set("Keep", "x", "--dword", "1");
    const QByteArray before = ExportAll();
    // Each case must exit 2, print nothing on standard output, and show the usage. The dword
    // limits are 2147483648 (one past INT32_MAX), -2147483649 (one below INT32_MIN) and
    // 0x100000000 (33 bits); a negative hex, trailing letters, an empty text, nan or inf, and an
    // unknown option are rejected too.
    const std::vector<QStringList> cases = {
        {},
        {"frobnicate"},
        {"list"},
        {"list", "A", "B"},
        {"get", "Keep"},
        {"get", "Keep", "x", "y"},
        {"set", "Keep", "x"},
        {"set", "Keep", "x", "--dword"},
        {"set", "Keep", "x", "--dword", "1", "2"},
        {"set", "Keep", "x", "--dword", "2147483648"},
        {"set", "Keep", "x", "--dword", "-2147483649"},
        {"set", "Keep", "x", "--dword", "0x100000000"},
        {"set", "Keep", "x", "--dword", "-0x1"},
        {"set", "Keep", "x", "--dword", "12abc"},
        {"set", "Keep", "x", "--dword", ""},
        {"set", "Keep", "x", "--days", "soon"},
        {"set", "Keep", "x", "--days", "nan"},
        {"set", "Keep", "x", "--days", "inf"},
        {"set", "Keep", "x", "--qword", "1"},
        {"delete"},
        {"delete", ""},
        {"delete", "\\"},
        // A path with an empty name names no key, so it cannot reach the key above it.
        {"delete", "Keep\\"},
        {"delete", "Keep\\\\"},
        {"delete", "\\\\Keep"},
        {"delete", "Keep\\\\x", "x"},
        {"list", "Keep\\"},
        {"set", "Keep\\", "x", "--dword", "2"},
        {"delete", "Keep", "x", "y"},
        {"export", "Keep", "x"},
        {"import"},
        {"import", "a", "b"},
    };
    for (const QStringList& args : cases) {
        const Outcome run = Tool(args);
        EXPECT_EQ(run.exitCode, 2) << Shown(args);
        EXPECT_TRUE(run.out.isEmpty()) << Shown(args);
        EXPECT_TRUE(run.err.contains("Usage: tilevista-settings")) << Shown(args);
    }
    // None of the rejected commands changed the store.
    EXPECT_EQ(ExportAll(), before);
}

TEST_F(SettingsToolTest, HelpGoesToStandardOutput) {
    // Help is also recognised after a command, as in "get --help".
    for (const QStringList& args :
         std::vector<QStringList>{{"--help"}, {"-h"}, {"get", "--help"}}) {
        const Outcome run = Tool(args);
        EXPECT_EQ(run.exitCode, 0) << Shown(args);
        EXPECT_TRUE(run.out.startsWith("Usage: tilevista-settings")) << Shown(args);
        EXPECT_TRUE(run.err.isEmpty()) << Shown(args);
    }
}

// The exact lines: an error names the tool and ends the line; bad arguments add the help text.
TEST_F(SettingsToolTest, MessagesNameTheToolInUtf8) {
    // The help text is taken from --help, and an unknown command must print its error line
    // followed by exactly that text.
    const QByteArray help = Tool({"--help"}).out;
    EXPECT_EQ(Tool({"frobnicate"}).err,
              "tilevista-settings: unknown command \"frobnicate\"\n" + help);
    // A non-ASCII key name appears in the message as its UTF-8 bytes.
    EXPECT_EQ(Tool({"get", QStringLiteral("Schl\u00fcssel"), "x"}).err,
              "tilevista-settings: no key \"Schl\xc3\xbcssel\"\n");
}

TEST_F(SettingsToolTest, WhatIsAbsentExitsWithOne) {
    Set("Keep", "x", "--dword", "1");
    // Exit code 1 means something named is absent, unlike 2 for bad arguments. "Keep\x" names no
    // key, because x is a value of Keep, not a subkey.
    const std::vector<QStringList> cases = {
        {"get", "Missing", "x"}, {"get", "Keep", "y"},
        {"get", "Keep\\x", "x"}, {"list", "Missing"},
        {"delete", "Missing"},   {"delete", "Keep", "y"},
        {"export", "Missing"},   {"import", profile.Root() + QStringLiteral("/no such file")},
    };
    for (const QStringList& args : cases) {
        const Outcome run = Tool(args);
        EXPECT_EQ(run.exitCode, 1) << Shown(args);
        EXPECT_TRUE(run.out.isEmpty()) << Shown(args);
        EXPECT_TRUE(run.err.startsWith("tilevista-settings: ")) << Shown(args);
    }
    // None of the failed commands touched the existing value.
    EXPECT_EQ(Tool({"get", "Keep", "x"}).out, "1\n");
}

TEST_F(SettingsToolTest, ADamagedSettingsFileIsMovedAsideWithAWarning) {
    // 200 copies of a 28-byte phrase make 5600 bytes that are not a database.
    const QByteArray garbage = QByteArray("not a database, just words. ").repeated(200);
    // The parent folder is made first so that the damaged file can be written where the store
    // expects it.
    QDir().mkpath(QFileInfo(profile.SettingsDatabase()).absolutePath());
    QFile file(profile.SettingsDatabase());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(garbage);
    file.close();

    // The set still succeeds (exit 0), with the warning going to standard error.
    const Outcome run = Tool({"set", "A", "x", "--dword", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString err = QString::fromUtf8(run.err);
    const qsizetype at = err.indexOf(QLatin1String("moved to "));
    ASSERT_GE(at, 0) << run.err.toStdString();
    // Skips the 9 characters of "moved to " and keeps the text up to the first ';' as the path of
    // the moved file.
    const QString movedTo = err.mid(at + 9).section(QLatin1Char(';'), 0, 0);
    QFile moved(movedTo);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly)) << movedTo.toStdString();
    // The moved file must hold the damaged bytes unchanged.
    EXPECT_EQ(moved.readAll(), garbage);
    EXPECT_EQ(Tool({"get", "A", "x"}).out, "1\n");
}

TEST_F(SettingsToolTest, AStoreFailureExitsWithOne) {
    {
        SettingsDatabase db(profile.SettingsDatabase());
        // OpenPath with true creates the key if it is missing.
        db.WriteValue(*db.OpenPath(QStringLiteral("K"), true), QStringLiteral("x"),
                      StoredValue::FromDword(1));
    }
    // A value of a kind this program does not know, as a newer version might leave behind.
    sqlite3* raw = nullptr;
    // A raw SQLite connection goes past SettingsDatabase to change the kind of every row in vals
    // to one the tool must report as unknown.
    ASSERT_EQ(sqlite3_open(profile.SettingsDatabase().toUtf8().constData(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, "UPDATE vals SET kind = 11", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);

    // Reading the value, listing it and exporting it each exit 1 and name the unknown kind.
    for (const QStringList& args :
         std::vector<QStringList>{{"get", "K", "x"}, {"list", "K"}, {"export"}}) {
        const Outcome run = Tool(args);
        EXPECT_EQ(run.exitCode, 1) << Shown(args);
        EXPECT_TRUE(run.err.contains("unknown kind")) << Shown(args) << run.err.toStdString();
    }
}

// Where no settings file can be made the store runs in memory; the tool must not pretend.
TEST_F(SettingsToolTest, WithoutASettingsFileNothingIsClaimedDone) {
    // A regular file stands where a folder would be needed, so no folder can be made below it.
    const QString blocker = profile.Root() + QStringLiteral("/a file");
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment env = profile.Environment();
    // XDG_CONFIG_HOME points below that file, so the settings file cannot be created anywhere
    // there.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), blocker + QStringLiteral("/config"));

    const Outcome run = RunProgram(BuiltProgram(QStringLiteral("tilevista-settings")),
                                   {"set", "A", "x", "--dword", "1"}, env);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("cannot open the settings file")) << run.err.toStdString();
}

// Returns empty bytes when the file cannot be opened. The caller asserts the result is not empty
// before comparing, so a missing file cannot pass as an unchanged one.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A settings file the tool cannot write: it reads it, refuses every change with a message and
// exit status 1, and leaves the file as it was. Permissions are tried as an ordinary user.
TEST_F(SettingsToolTest, AFileThatCannotBeWrittenIsReadAndNeverClaimedChanged) {
    // unprivileged runs the tool as an ordinary user, refuse takes away write access after the
    // file exists, and why is text the refusal must contain.
    struct Case {
        const char* name;
        bool unprivileged;
        std::function<void(const TempProfile&)> refuse;
        const char* why;
    };
    // Keeps only the read bits, for owner, group and others.
    const auto makeReadOnly = [](const QString& path) {
        ASSERT_TRUE(QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    };
    const std::vector<Case> cases = {
        {"read-only file", true, [&](const TempProfile& p) { makeReadOnly(p.SettingsDatabase()); },
         "readonly"},
        {"read-only folder", true,
         [](const TempProfile& p) {
             // The folder keeps read and search rights but loses all write rights, so nothing new
             // can be made in it.
             ASSERT_TRUE(QFile::setPermissions(QFileInfo(p.SettingsDatabase()).absolutePath(),
                                               QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther));
         },
         "readonly"},
        {"held by another writer", false, [](const TempProfile&) {}, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing ability is reported as a failure, not a skip, and the case is passed over.
        if (c.unprivileged && !CanRunUnprivileged()) {
            ADD_FAILURE() << "no way to run as an ordinary user here";
            continue;
        }
        // Each case gets a fresh profile, so permissions or locks from one case do not reach the
        // next.
        TempProfile fresh;
        // The file is created with A\x = 1 before access is taken away, so there is something to
        // read and to protect.
        ASSERT_EQ(RunTool(fresh, {"set", "A", "x", "--dword", "1"}).exitCode, 0);
        const QByteArray before = FileBytes(fresh.SettingsDatabase());
        ASSERT_FALSE(before.isEmpty());
        c.refuse(fresh);
        if (c.unprivileged) HandOverToUnprivileged(fresh.Root());
        ShortBusyTimeout busyTimeout(200);
        std::unique_ptr<WriteLockHolder> holder;
        // Only the locking case holds a writer lock, and it keeps it through every run below.
        if (!c.unprivileged) {
            holder = std::make_unique<WriteLockHolder>(fresh.SettingsDatabase());
            ASSERT_TRUE(holder->Holds());
        }
        // Like RunProgram, but it can start the tool as an ordinary user, sends no input, waits up
        // to 20 seconds, and does not check how the process ended.
        const auto run = [&](const QStringList& args) {
            QProcess process;
            process.setProcessEnvironment(fresh.Environment());
            if (c.unprivileged)
                StartUnprivileged(process, BuiltProgram(QStringLiteral("tilevista-settings")),
                                  args);
            else
                process.start(BuiltProgram(QStringLiteral("tilevista-settings")), args);
            process.closeWriteChannel();
            EXPECT_TRUE(process.waitForFinished(20000)) << Shown(args);
            return Outcome{process.exitCode(), process.readAllStandardOutput(),
                           process.readAllStandardError()};
        };

        // Reading must still work in each case.
        const Outcome read = run({"get", "A", "x"});
        EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
        EXPECT_EQ(read.out, "1\n");
        // Replacing a value, making a new key, deleting a value and deleting a key must each exit
        // 1 and name the cause.
        for (const QStringList& change : std::vector<QStringList>{{"set", "A", "x", "--dword", "2"},
                                                                  {"set", "B", "y", "--sz", "new"},
                                                                  {"delete", "A", "x"},
                                                                  {"delete", "A"}}) {
            const Outcome refused = run(change);
            EXPECT_EQ(refused.exitCode, 1) << Shown(change);
            EXPECT_TRUE(refused.err.contains(c.why)) << Shown(change) << refused.err.toStdString();
        }
        // Releases the lock, if one was taken, before the file is compared and read again; in the
        // unprivileged cases holder is null and this does nothing.
        holder.reset();
        EXPECT_EQ(FileBytes(fresh.SettingsDatabase()), before);
        EXPECT_EQ(run({"get", "A", "x"}).out, "1\n");
    }
}

// One writer is started per key, so two processes run against the store at once.
const QStringList WriterKeys = {"Writers\\First", "Writers\\Second"};

// One store_writer per key, all started at once; the error text of each that failed.
std::vector<std::string> RunWritersAtOnce(const TempProfile& profile, int count) {
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const QString& key : WriterKeys) {
        auto& writer = writers.emplace_back(std::make_unique<QProcess>());
        writer->setProcessEnvironment(profile.Environment());
        writer->start(BuiltProgram(QStringLiteral("store_writer")), {key, QString::number(count)});
    }
    // Waiting until every writer has started before any input is closed means each one is blocked
    // reading standard input, ready to go together.
    for (auto& writer : writers) writer->waitForStarted();
    for (auto& writer : writers) writer->closeWriteChannel();  // the signal to go
    std::vector<std::string> failures;
    for (auto& writer : writers) {
        // A writer that is still running after 120 seconds counts as "no end". A crash or a
        // nonzero exit records its error output.
        if (!writer->waitForFinished(120000))
            failures.push_back("no end");
        else if (writer->exitStatus() != QProcess::NormalExit || writer->exitCode() != 0)
            failures.push_back(writer->readAllStandardError().toStdString());
    }
    // An empty list means every writer succeeded. Comparing it with an empty vector prints any
    // failure texts.
    return failures;
}

TEST_F(SettingsToolTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int PerWriter = 5000;
    // A temporary store is made and closed at once, so the file already exists and only the writes
    // race.
    SettingsDatabase{profile.SettingsDatabase()};  // the file exists: this is about the writes
    ASSERT_EQ(RunWritersAtOnce(profile, PerWriter), std::vector<std::string>{});

    SettingsDatabase db(profile.SettingsDatabase());
    int found = 0;
    for (const QString& keyPath : WriterKeys) {
        const auto key = db.OpenPath(keyPath, false);
        ASSERT_TRUE(key.has_value());
        // Counting every value name per key, together with the check of each value0..value4999,
        // proves that nothing was lost or added: 2 × 5000 = 10000.
        found += int(db.ValueNames(*key).size());
        for (int i = 0; i < PerWriter; ++i) {
            const auto value = db.ReadValue(*key, QStringLiteral("value%1").arg(i));
            ASSERT_EQ(value, StoredValue::FromDword(i)) << keyPath.toStdString() << " value " << i;
        }
    }
    EXPECT_EQ(found, 2 * PerWriter);
}

// The program and the tool started together on a new profile both create the settings file.
// The race is lost only now and then, hence the rounds.
TEST_F(SettingsToolTest, ProcessesCreatingTheStoreAtOnceAllSucceed) {
    // Each round uses a new profile, so both writers race to create the store; 10 values apiece
    // keeps a round short.
    constexpr int Rounds = 20;
    for (int round = 0; round < Rounds; ++round) {
        TempProfile fresh;
        ASSERT_EQ(RunWritersAtOnce(fresh, 10), std::vector<std::string>{}) << "round " << round;
    }
}

}  // namespace
