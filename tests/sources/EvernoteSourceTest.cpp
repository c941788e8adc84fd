/*
 * Tests drive the Evernote notes source through a FeedFixture whose scheduler starts each fetch
 * with StartEvernoteFetch. A fake export tool records its arguments as JSON in argv.json and hands
 * back the export the test prepares in export.enex, both named through environment variables. The
 * fixture clears TILEVISTA_NOTE_EXPORT_TOOL and FAKE_NOTE_EXPORT_HANG, so only what a test sets
 * chooses the tool or makes it hang. After f.Refresh(), the entry's evernote document, its problem
 * text and the cache file show the result. Separate tests check NotesDocument parsing and the
 * time, output and stop bounds of RunNoteExportTool.
 */
#include "EvernoteSource.h"

#include "CacheFiles.h"
#include "FeedFixture.h"
#include "HttpRequest.h"
#include "NoteExport.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "ScopedTimeZone.h"
#include "SourceCaches.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// FAKE_NOTE_EXPORT_TOOL must expand to a string literal, because QStringLiteral only accepts one.
const QString FakeTool = QStringLiteral(FAKE_NOTE_EXPORT_TOOL);

class EvernoteSourceTest : public testing::Test {
protected:
    EvernoteSourceTest() {
        // Every fetch of an EvernoteSource entry goes through StartEvernoteFetch, with the
        // fixture's HandOver() as its last argument.
        f.scheduler.SetFetchStarter(EvernoteSource,
                                    [this](TDataSourceList& entry, DataModuleAccess& dm) {
                                        StartEvernoteFetch(entry, dm, f.HandOver());
                                    });
    }

    void AddNotesSource(const QString& query, const QString& user = {},
                        const QString& password = {}) {
        f.AddSource(EvernoteSource, {{"query", query}, {"username", user}, {"password", password}});
    }
    void UseTool(const QString& tool) {
        // An empty name is still written, and the tool-choice test relies on that to have nothing
        // stored, so that the environment decides.
        TestStore::Write(QStringLiteral("General"), {{"noteExportTool", tool}});
    }
    // The export the fake tool writes.
    void Export(const QByteArray& enex) {
        // This is the same path given in FAKE_NOTE_EXPORT_ENEX below.
        QFile file(f.profile.DataFolder() + QStringLiteral("/export.enex"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(enex);
    }
    QString CacheFile() const {
        return SourceCacheFile(EvernoteSource, QLatin1String(FeedFixture::SourceKey), {},
                               f.Folders());
    }
    QStringList ToolArguments() const {
        QStringList arguments;
        // If the tool did not run there is no argv file and the list stays empty; each JSON array
        // element becomes one argument.
        if (const std::optional<QByteArray> bytes = ReadWholeFile(argvFile))
            for (const QJsonValue& v : QJsonDocument::fromJson(*bytes).array())
                arguments << v.toString();
        return arguments;
    }

    FeedFixture f;
    // Members initialise in declaration order, so f and its profile exist before argvFile and the
    // environment members use its data folder.
    const QString argvFile = f.profile.DataFolder() + QStringLiteral("/argv.json");
    ScopedEnvironment argvEnv{"FAKE_NOTE_EXPORT_ARGV", argvFile.toLocal8Bit()};
    ScopedEnvironment enexEnv{
        "FAKE_NOTE_EXPORT_ENEX",
        (f.profile.DataFolder() + QStringLiteral("/export.enex")).toLocal8Bit()};
    ScopedEnvironment toolEnv{"TILEVISTA_NOTE_EXPORT_TOOL", std::nullopt};
    ScopedEnvironment hangEnv{"FAKE_NOTE_EXPORT_HANG", std::nullopt};
};

// There are two notes with a tag between them: the first has a title, content in CDATA, and
// created and updated stamps; the second has only content.
const QByteArray TwoNotes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<en-export application=\"x\">\n"
    "<note><title>Caf\xc3\xa9 &amp;amp; bar</title>"
    "<content><![CDATA[<?xml version=\"1.0\"?><en-note><div>Milk &amp;amp; bread</div>"
    "<div>  </div><div>eggs</div></en-note>]]></content>"
    "<created>20240102T120000Z</created><updated>20240103T180000Z</updated></note>\n"
    "<tag>not a note</tag>\n"
    "<note><content><![CDATA[<en-note>untitled</en-note>]]></content></note>\n"
    "</en-export>\n";

TEST_F(EvernoteSourceTest, ExportedNotesBecomeTheDocumentAndItsCacheFile) {
    ScopedTimeZone zone("UTC");
    UseTool(FakeTool);
    Export(TwoNotes);
    AddNotesSource(QStringLiteral("tag:a b"), QStringLiteral("ann"), QStringLiteral("secret"));
    ASSERT_TRUE(f.Refresh());

    // Password switch first, then the user name, then the export; the query stays one argument.
    const QStringList arguments = ToolArguments();
    // The nine arguments are /p and the password, /u and the user, exportNotes, /f and the export
    // file, then /q and the query, so arguments[6] is the file.
    ASSERT_EQ(arguments.size(), 9) << arguments.join('|').toStdString();
    EXPECT_EQ(arguments.mid(0, 6), (QStringList{"/p", "secret", "/u", "ann", "exportNotes", "/f"}));
    EXPECT_EQ(arguments.mid(7), (QStringList{"/q", "tag:a b"}));
    const QFileInfo exportFile(arguments[6]);
    EXPECT_EQ(exportFile.absolutePath() + '/', f.Folders().evernote);
    EXPECT_TRUE(exportFile.fileName().endsWith(QLatin1String("}enex")));
    EXPECT_FALSE(exportFile.exists()) << "the export file is deleted after reading";

    const QJsonArray notes = f.Entry().evernote.array();
    ASSERT_EQ(notes.size(), 2);
    const QJsonObject first = notes[0].toObject();
    // The content expected shows that the whitespace-only div is dropped and the remaining div
    // texts are joined by single spaces.
    EXPECT_EQ(first["title"].toString(), QString::fromUtf8("Caf\xc3\xa9 && bar"));
    EXPECT_EQ(first["content"].toString(), QStringLiteral("Milk && bread eggs"));
    // Times are days since 30 December 1899: created at 12:00 on 2 January gives day + 0.5, and
    // updated at 18:00 on the 3rd gives day + 1 + 0.75. The UTC zone set above keeps these exact.
    const double day = QDate(1899, 12, 30).daysTo(QDate(2024, 1, 2));
    EXPECT_DOUBLE_EQ(first["created"].toDouble(), day + 0.5);
    EXPECT_DOUBLE_EQ(first["updated"].toDouble(), day + 1.75);
    // "o" lists the note's child elements in order (title, content, created, updated), each named
    // by "#name".
    EXPECT_EQ(first["o"].toArray().size(), 4);
    EXPECT_EQ(first["o"].toArray()[0].toObject()["#name"].toString(), QStringLiteral("title"));
    const QJsonObject second = notes[1].toObject();
    // A note without a title gets no "title" field at all.
    EXPECT_FALSE(second.contains("title"));
    EXPECT_EQ(second["content"].toString(), QStringLiteral("untitled"));

    const std::optional<QByteArray> cached = ReadWholeFile(CacheFile());
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->contains("Caf\\u00e9")) << cached->toStdString();
    for (const char c : *cached) EXPECT_GE(c, 0) << "only ASCII in the cache file";
    EXPECT_EQ(QJsonDocument::fromJson(*cached), f.Entry().evernote);
}

TEST_F(EvernoteSourceTest, AQueryIsOneArgumentAndNeverACommand) {
    const QString marker = f.profile.DataFolder() + QStringLiteral("/injected");
    // The query and user name hold semicolons, quotes, $( ) and backticks, each of which would
    // create the marker file if a shell read it.
    const QString query =
        QStringLiteral("x; touch %1 \"; touch %1; echo \" $(touch %1) `touch %1`").arg(marker);
    UseTool(FakeTool);
    Export(TwoNotes);
    AddNotesSource(query, QStringLiteral("u; touch ") + marker);
    ASSERT_TRUE(f.Refresh());
    EXPECT_FALSE(QFile::exists(marker));
    const QStringList arguments = ToolArguments();
    ASSERT_FALSE(arguments.isEmpty());
    EXPECT_EQ(arguments.last(), query);
    // With no password the /p pair is left out, so the user name is arguments[1].
    EXPECT_EQ(arguments[1], QStringLiteral("u; touch ") + marker);
}

// Which tool runs: the store value first, then the environment; only absolute paths of existing
// files, never a search of PATH. A refresh without a tool ends and keeps the source's notes.
TEST_F(EvernoteSourceTest, OnlyAnAbsoluteExistingToolRuns) {
    // Each case that runs no tool must leave both the entry and this cache file holding the one
    // kept note.
    const QJsonDocument kept(QJsonArray{QJsonObject{{"title", "kept"}}});
    ASSERT_TRUE(WriteFileAtomically(CacheFile(), kept.toJson()));
    Export(TwoNotes);
    // PATH holds the fake tool's folder, so a bare name would be found if the source searched
    // PATH.
    ScopedEnvironment path("PATH", QFileInfo(FakeTool).absolutePath().toLocal8Bit());
    const QString name = QFileInfo(FakeTool).fileName();
    struct Case {
        const char* what;
        QString stored;
        std::optional<QByteArray> environment;
        bool runs;
    };
    // In the missing-tool case a valid environment path is also set, yet nothing runs, because a
    // stored value comes first.
    const Case cases[] = {
        {"no tool at all", {}, std::nullopt, false},
        {"a stored bare name", name, std::nullopt, false},
        {"a relative path in the environment", {}, ("./" + name).toLocal8Bit(), false},
        {"a missing stored tool", FakeTool + "-missing", FakeTool.toLocal8Bit(), false},
        {"a folder", QFileInfo(FakeTool).absolutePath(), std::nullopt, false},
        {"the environment when nothing is stored", {}, FakeTool.toLocal8Bit(), true},
    };
    AddNotesSource(QStringLiteral("any:"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the argv file removed, whether it exists afterwards tells whether the tool ran.
        QFile::remove(argvFile);
        UseTool(c.stored);
        ScopedEnvironment tool("TILEVISTA_NOTE_EXPORT_TOOL", c.environment);
        f.Entry().evernote = kept;
        f.Entry().lastCheck = 0;
        ASSERT_TRUE(f.Refresh());
        EXPECT_EQ(QFile::exists(argvFile), c.runs);
        // A run yields the two exported notes; otherwise the one kept note stays.
        EXPECT_EQ(f.Entry().evernote.array().size(), c.runs ? 2 : 1);
        if (!c.runs) {
            EXPECT_EQ(QJsonDocument::fromJson(*ReadWholeFile(CacheFile())), kept);
        }
    }
}

TEST_F(EvernoteSourceTest, ABrokenOrTooLargeExportKeepsTheNotes) {
    const QJsonDocument kept(QJsonArray{QJsonObject{{"title", "kept"}}});
    ASSERT_TRUE(WriteFileAtomically(CacheFile(), kept.toJson()));
    UseTool(FakeTool);
    AddNotesSource(QStringLiteral("any:"));
    // Adding the source already loads the kept notes from its cache file.
    EXPECT_EQ(f.Entry().evernote, kept);
    const struct {
        const char* what;
        QByteArray enex;
        const char* problem;
    } cases[] = {
        {"cut off", "<en-export><note><title>cut off", "the export tool gave no notes"},
        // Well-formed notes, but more of them than any answer may hold.
        {"too large", TwoNotes + QByteArray(AnswerSizeLimitBytes, ' '), "answer too large"},
    };
    // In each failing case the problem text is set, the entry and cache file keep their notes, and
    // no temporary *enex file is left behind; the oversized export adds AnswerSizeLimitBytes
    // spaces to well-formed notes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Export(c.enex);
        f.Entry().lastCheck = 0;
        ASSERT_TRUE(f.Refresh());
        EXPECT_EQ(f.Entry().problem, QLatin1String(c.problem));
        EXPECT_EQ(f.Entry().evernote, kept);
        EXPECT_EQ(QJsonDocument::fromJson(*ReadWholeFile(CacheFile())), kept);
        EXPECT_TRUE(QDir(f.Folders().evernote).entryList({"*enex"}, QDir::Files).isEmpty());
    }
}

// The notes come from the export: a cache file that cannot be written only costs the notes of
// the next start.
TEST_F(EvernoteSourceTest, TheNotesAreHandedOverWhenTheCacheFileCannotBeWritten) {
    UseTool(FakeTool);
    Export(TwoNotes);
    AddNotesSource(QStringLiteral("any:"));
    // A folder where the cache file should go makes every write of it fail.
    ASSERT_TRUE(QDir().mkpath(CacheFile()));
    ASSERT_TRUE(f.Refresh());
    EXPECT_EQ(f.Entry().evernote.array().size(), 2);
    EXPECT_TRUE(f.Entry().problem.isEmpty()) << f.Entry().problem.toStdString();
    // The cache path is still a folder, yet the notes arrived and no problem was reported.
    EXPECT_TRUE(QFileInfo(CacheFile()).isDir());
}

// A document comes back only when the root is en-export, in either case, with at least one note
// child, and an empty note counts.
TEST(NotesDocumentTest, ReadsOnlyExportsWithNotes) {
    const struct {
        const char* what;
        QByteArray enex;
        int notes;  // -1: no document
    } cases[] = {
        {"an upper-case root", "<EN-EXPORT><Note><title>a</title></Note></EN-EXPORT>", 1},
        {"an empty note", "<en-export><note/></en-export>", 1},
        {"another root", "<export><note><title>a</title></note></export>", -1},
        {"an empty root", "<en-export></en-export>", -1},
        {"no note among the children", "<en-export><tag>a</tag></en-export>", -1},
        {"not well-formed", "<en-export><note></en-export>", -1},
        {"not XML at all", "\xff\xfe garbage", -1},
        {"nothing", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QJsonDocument> document = NotesDocument(c.enex);
        if (c.notes < 0) {
            EXPECT_FALSE(document);
        } else {
            ASSERT_TRUE(document);
            EXPECT_EQ(document->array().size(), c.notes);
        }
    }
}

TEST(NoteExportToolTest, AToolThatRunsTooLongIsEnded) {
    ScopedEnvironment hang("FAKE_NOTE_EXPORT_HANG", "1");
    ScopedEnvironment record("FAKE_NOTE_EXPORT_ARGV", std::nullopt);
    QElapsedTimer timer;
    timer.start();
    // With a 300 ms limit the hanging tool returns nothing, well inside the 10 s bound; the real
    // limit is at least five minutes.
    EXPECT_FALSE(RunNoteExportTool(FakeTool, {}, std::chrono::milliseconds(300)));
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_GE(NoteExportTimeLimit, std::chrono::minutes(5));
}

// The tool's output is kept whole up to the bound of any answer; a tool that writes more is
// ended there.
TEST(NoteExportToolTest, OutputBeyondTheAnswerBoundEndsTheTool) {
    // Somewhere to record, so that the tool writes nothing but what it is asked to.
    const QTemporaryDir folder;
    ScopedEnvironment record("FAKE_NOTE_EXPORT_ARGV", folder.filePath("argv.json").toLocal8Bit());
    const struct {
        qint64 bytes;
        bool kept;
    } cases[] = {{1000, true}, {AnswerSizeLimitBytes + 1, false}};
    // 1000 bytes come back whole as 1000 'o' characters, while one byte over AnswerSizeLimitBytes
    // gives no result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        ScopedEnvironment output("FAKE_NOTE_EXPORT_OUTPUT_BYTES", QByteArray::number(c.bytes));
        const std::optional<QByteArray> ran = RunNoteExportTool(FakeTool, {});
        ASSERT_EQ(ran.has_value(), c.kept);
        if (ran) {
            EXPECT_EQ(*ran, QByteArray(c.bytes, 'o'));
        }
    }
}

TEST(NoteExportToolTest, AStopRequestEndsTheTool) {
    ScopedEnvironment hang("FAKE_NOTE_EXPORT_HANG", "1");
    ScopedEnvironment record("FAKE_NOTE_EXPORT_ARGV", std::nullopt);
    QElapsedTimer timer;
    timer.start();
    // The stop callback turns true after 200 ms, ending the hanging tool with no result long
    // before NoteExportTimeLimit.
    EXPECT_FALSE(RunNoteExportTool(FakeTool, {}, NoteExportTimeLimit,
                                   [&timer] { return timer.elapsed() > 200; }));
    EXPECT_LT(timer.elapsed(), 10000);
}

}  // namespace
