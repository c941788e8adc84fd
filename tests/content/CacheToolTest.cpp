/*
 * Runs the built cache tool as a child process and checks its commands: dump prints a JSON
 * document with type, version and value; write reads JSON from standard input and saves a file;
 * md5name prints a digest name. Each run writes the given input, closes standard input so the tool
 * sees its end, and waits up to 30 seconds. Failing runs are checked for their exit code, for a
 * message on the right stream, and for leaving the target file untouched.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "CacheFiles.h"
#include "SampleRecords.h"
#include "TempProfile.h"

namespace {
// The defaults of -1 and empty output mark a run that did not start, timed out or crashed, so such
// a run fails every exit-code check.
struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ToolRun RunCacheTool(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess tool;
    tool.start(BuiltProgram(QStringLiteral("tilevista-cache")), arguments);
    if (!tool.waitForStarted()) return {};
    tool.write(input);
    // Without closing the channel, a tool that reads standard input until it ends would wait
    // forever.
    tool.closeWriteChannel();
    // A crash or a timeout returns the default run instead of partial output.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit) return {};
    return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}  // namespace

TEST(CacheTool, DumpThenWriteGivesTheSameFileForEveryType) {
    QTemporaryDir dir;
    ForEachCacheValueType([&]<class T>() {
        const QString name = QLatin1String(CacheValueName<T>);
        SCOPED_TRACE(name.toStdString());
        const QString original = dir.filePath(name + QStringLiteral(".arr"));
        const QString copy =
            dir.filePath(QStringLiteral("copies/") + name + QStringLiteral(".arr"));
        ASSERT_TRUE(SaveValue(original, SampleValue<T>()));

        const ToolRun dumped = RunCacheTool({QStringLiteral("dump"), original});
        ASSERT_EQ(dumped.exitCode, 0) << dumped.err.constData();
        const QJsonObject document = QJsonDocument::fromJson(dumped.out).object();
        EXPECT_EQ(document.value(QStringLiteral("type")), name);
        EXPECT_EQ(document.value(QStringLiteral("version")), 1);
        T shown;
        QString error;
        EXPECT_TRUE(FromJson(document.value(QStringLiteral("value")), shown, error))
            << error.toStdString();
        EXPECT_EQ(shown, SampleValue<T>());

        // The dump output, with type and version around the value, goes back in unchanged.
        const ToolRun written = RunCacheTool(
            {QStringLiteral("write"), copy, QStringLiteral("--type"), name}, dumped.out);
        ASSERT_EQ(written.exitCode, 0) << written.err.constData();
        EXPECT_EQ(FileBytes(copy), FileBytes(original));
        // Dumping the copy must give the same text, so dump output is stable.
        EXPECT_EQ(RunCacheTool({QStringLiteral("dump"), copy}).out, dumped.out);
    });
}

TEST(CacheTool, WriteTakesTheValueAloneToo) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("{A}.arr"));
    // The bare value, without the type and version wrapper; the empty sort_key loads as an empty
    // QString.
    const QByteArray value =
        R"([{"path": "/home/zoë/Bilder/a.jpg", "sort_key": "", "shown": false}])";
    const ToolRun run = RunCacheTool({QStringLiteral("write"), path, QStringLiteral("--type"),
                                      QStringLiteral("TComputerPhotos")},
                                     value);
    ASSERT_EQ(run.exitCode, 0) << run.err.constData();
    TComputerPhotos photos;
    ASSERT_TRUE(LoadValue(path, photos));
    EXPECT_EQ(photos, (TComputerPhotos{{QStringLiteral("/home/zoë/Bilder/a.jpg"), {}, false}}));
}

TEST(CacheTool, Md5namePrintsThePictureName) {
    // The second is the digest of the Latin-1 bytes, as the program names that picture.
    const std::pair<QString, QByteArray> cases[] = {
        {"http://example.com/a.jpg", "6C1FD52C961019F29E4AFF02E2387768\n"},
        {"http://example.com/café.jpg", "45571039BD5E78F90F270158D79B43A1\n"},
    };
    for (const auto& [address, name] : cases) {
        const ToolRun run = RunCacheTool({QStringLiteral("md5name"), address});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, name) << address.toStdString();
    }
}

TEST(CacheTool, BadArgumentsAndBadFilesEndWithTheirExitCode) {
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.arr"));
    ASSERT_TRUE(SaveValue(good, SampleValue<TComputerPhotos>()));
    const QByteArray goodBytes = FileBytes(good);
    const QString cut = dir.filePath(QStringLiteral("cut.arr"));
    const QString text = dir.filePath(QStringLiteral("text.arr"));
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(goodBytes.left(goodBytes.size() - 1));
        QFile plain(text);
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.write("just text\n");
    }
    const QString missing = dir.filePath(QStringLiteral("missing.arr"));
    const QString type = QStringLiteral("--type");
    // A valid dump of another type, so write must refuse a mismatch instead of following --type.
    const QByteArray dumpOfOtherType = R"({"type": "TRSSItems", "version": 1, "value": []})";

    struct Case {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        const char* message;  // expected in stdout for exit code 0, else in stderr
    };
    // Exit code 2 with the usage text is for bad arguments, 1 is for unreadable files or bad
    // input, and 0 is for success.
    const std::vector<Case> cases = {
        {{"--help"}, {}, 0, "Usage:"},
        {{}, {}, 2, "Usage:"},
        {{"frobnicate"}, {}, 2, "Usage:"},
        {{"dump"}, {}, 2, "Usage:"},
        {{"dump", good, good}, {}, 2, "Usage:"},
        {{"md5name"}, {}, 2, "Usage:"},
        {{"write", good}, {}, 2, "Usage:"},
        {{"write", good, type, "TNoSuchThings"}, {}, 2, "unknown type \"TNoSuchThings\""},
        {{"dump", missing}, {}, 1, "cannot read"},
        {{"dump", text}, {}, 1, "is not a cache file"},
        {{"dump", cut}, {}, 1, "is damaged"},
        {{"write", good, type, "TComputerPhotos"}, "[{", 1, "standard input is not JSON"},
        {{"write", good, type, "TComputerPhotos"},
         R"([{"path": 7, "sort_key": "", "shown": true}])",
         1,
         "value[0].path: expected a text, found 7"},
        {{"write", good, type, "TComputerPhotos"},
         dumpOfOtherType,
         1,
         "holds type TRSSItems, not TComputerPhotos"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ToolRun run = RunCacheTool(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE((c.exitCode == 0 ? run.out : run.err).contains(c.message))
            << "stdout: " << run.out.constData() << "\nstderr: " << run.err.constData();
        // Checked after every case, including failed writes aimed at good, so none of them may
        // replace or truncate it.
        EXPECT_EQ(FileBytes(good), goodBytes) << "a failed write touched the file";
    }
}

// The exact lines: an error names the tool and ends the line; bad arguments add a blank line and
// the help text.
TEST(CacheTool, MessagesNameTheToolInUtf8) {
    const QByteArray help = RunCacheTool({QStringLiteral("--help")}).out;
    // Without arguments, the tool prints an error line, a blank line, then the same help text that
    // --help prints on stdout.
    EXPECT_EQ(RunCacheTool({}).err, "tilevista-cache: no command given\n\n" + help);
    QTemporaryDir dir;
    // The file name holds ö, so the message must carry the path as UTF-8 bytes.
    const QString missing = dir.filePath(QStringLiteral("z\u00f6.arr"));
    EXPECT_EQ(RunCacheTool({QStringLiteral("dump"), missing}).err,
              "tilevista-cache: cannot read " + missing.toUtf8() + "\n");
}
