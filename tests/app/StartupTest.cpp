// The program started for real: run modes, one tray instance per session, the forwarding of a
// second start's command line, and a clean end on SIGTERM.
#include "CacheFiles.h"
#include "CommandLineForwarding.h"
#include "FakeUpdateServer.h"
#include "FileTree.h"
#include "InstanceChannel.h"
#include "QtPrinters.h"
#include "RunMode.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "Unprivileged.h"
#include "WriteLockHolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A forwarded command line that was answered took no time-out: well below the one-second
// connect bound that a sender without a receiver waits out.
constexpr qint64 AnsweredWithinMs = 900;

// A running program whose standard output and error the test reads.
class Watched {
public:
    explicit Watched(const QProcessEnvironment& environment) {
        m_process.setProcessEnvironment(environment);
    }
    ~Watched() {
        if (m_process.state() == QProcess::NotRunning) return;
        if (m_group) ::kill(-pid_t(m_process.processId()), SIGKILL);
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    // Starts the program with the arguments.
    void Start(const QStringList& arguments) {
        m_process.start(BuiltProgram("tilevista"), arguments);
        m_process.waitForStarted();
    }
    // Starts the command as the leader of a new process group, for all that it starts.
    void StartGroup(const QString& program, const QStringList& arguments) {
        m_group = true;
        m_process.start(QStringLiteral("setsid"), QStringList{program} + arguments);
    }
    QProcess& Process() { return m_process; }
    bool Running() { return m_process.state() != QProcess::NotRunning; }
    const QByteArray& Out() {
        m_out += m_process.readAllStandardOutput();
        return m_out;
    }
    const QByteArray& Err() {
        m_err += m_process.readAllStandardError();
        return m_err;
    }
    // Waits up to the bound for the text on standard output.
    bool WaitForOutput(const QByteArray& text, int boundMs = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!Out().contains(text)) {
            if (timer.elapsed() > boundMs || !Running()) return false;
            m_process.waitForReadyRead(100);
        }
        return true;
    }
    // SIGTERM (to the whole group when it is one); true when the program then ended with 0
    // within two seconds.
    bool EndsOnSigterm() {
        ::kill(m_group ? -pid_t(m_process.processId()) : pid_t(m_process.processId()), SIGTERM);
        return m_process.waitForFinished(2000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    QProcess m_process;
    bool m_group = false;
    QByteArray m_out, m_err;
};

// Runs the program to its end; the elapsed time, or -1 when it did not end within the bound.
qint64 RunToEnd(const TempProfile& profile, const QStringList& arguments, int& exitCode,
                int boundMs = 10000) {
    QProcess process;
    process.setProcessEnvironment(profile.Environment());
    QElapsedTimer timer;
    timer.start();
    process.start(BuiltProgram("tilevista"), arguments);
    if (!process.waitForFinished(boundMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    exitCode = process.exitCode();
    return timer.elapsed();
}

// Waits until the tray instance answers forwarded command lines ("/L" does nothing there).
bool WaitUntilAnswering(Watched& program) {
    for (int i = 0; i < 100 && program.Running(); ++i) {
        if (ForwardCommandLine(ClientWindowClass, {"/L"})) return true;
        QThread::msleep(50);
    }
    return false;
}

// The socket inodes the process holds open: its descriptors' links read "socket:[inode]".
QSet<QByteArray> SocketInodes(qint64 pid) {
    QSet<QByteArray> inodes;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString& fd : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
        char link[64] = {};
        const ssize_t size =
            ::readlink(fds.filePath(fd).toLocal8Bit().constData(), link, sizeof link - 1);
        const QByteArray text(link, size > 0 ? size : 0);
        if (text.startsWith("socket:[")) inodes << text.mid(8).chopped(1);
    }
    return inodes;
}

// The process's TCP sockets that listen and UDP sockets bound to a port, as
// "tcp 0100007F:1F90" and the like, read from the kernel's tables.
QStringList ListeningSockets(qint64 pid) {
    const QSet<QByteArray> inodes = SocketInodes(pid);
    QStringList listening;
    for (const char* table : {"tcp", "tcp6", "udp", "udp6"}) {
        QFile file(QStringLiteral("/proc/net/") + QLatin1String(table));
        if (!file.open(QIODevice::ReadOnly)) continue;
        file.readLine();  // the header
        const bool udp = table[0] == 'u';
        while (!file.atEnd()) {
            const QList<QByteArray> fields = file.readLine().simplified().split(' ');
            if (fields.size() < 10 || !inodes.contains(fields[9])) continue;
            const QByteArray& state = fields[3];
            // TCP LISTEN is 0A; a UDP socket that is not connected (07) takes any datagram.
            if (state == (udp ? "07" : "0A"))
                listening << QLatin1String(table) + ' ' + QString::fromLatin1(fields[1]);
        }
    }
    return listening;
}

}  // namespace

// The table reading finds what listens: a TCP server and a bound UDP socket of this process.
TEST(Startup, TheSocketTablesShowWhatListens) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QUdpSocket udp;
    ASSERT_TRUE(udp.bind(QHostAddress::LocalHost));
    const QStringList found = ListeningSockets(QCoreApplication::applicationPid());
    EXPECT_EQ(found.size(), 2) << found.join(", ").toStdString();
}

// The local photo server stays off: no TCP or UDP socket of the tray instance listens, also
// while its silent update check talks to the data server.
TEST(Startup, NoSocketListensWhileTheTrayInstanceRuns) {
    TempProfile profile;
    FakeUpdateServer server;
    server.AnswerInformation({.status = 404, .delayMs = 1500});
    QProcessEnvironment environment = profile.Environment();
    environment.insert("TILEVISTA_PRODUCT_DATA_SERVER", server.DataServerAddress());
    Watched tray(environment);
    tray.Start({"/L"});
    ASSERT_TRUE(WaitUntilAnswering(tray));
    const qint64 pid = tray.Process().processId();
    QElapsedTimer clock;
    clock.start();
    // Through the start and the check that it queues, the request held open included.
    while (clock.elapsed() < 2500) {
        EXPECT_EQ(ListeningSockets(pid), QStringList()) << clock.elapsed() << " ms";
        QThread::msleep(100);
    }
    EXPECT_EQ(server.RequestedPaths(), QStringList{FakeUpdateServer::InformationPath})
        << "the silent check asked the data server";
}

TEST(Startup, AFirstStartMakesTheProfileAndALaterStartKeepsItsIdentity) {
    TempProfile profile;
    QString guid;
    for (int start = 0; start < 2; ++start) {
        Watched tray(profile.Environment());
        tray.Start({"/L"});
        ASSERT_TRUE(WaitUntilAnswering(tray));
        for (const char* sub : {"facebook/images", "twitter/trends", "rss/images", "virtual"})
            EXPECT_TRUE(QDir(profile.DataFolder() + sub).exists()) << sub;
        if (start == 0) {
            QFile leftOver(profile.DataFolder() + "virtual/old.part");
            ASSERT_TRUE(leftOver.open(QIODevice::WriteOnly));
        } else {
            EXPECT_FALSE(QFile::exists(profile.DataFolder() + "virtual/old.part"));
        }
        tray.Process().terminate();
        ASSERT_TRUE(tray.Process().waitForFinished(5000));
        QProcess get;
        get.setProcessEnvironment(profile.Environment());
        get.start(BuiltProgram("tilevista-settings"), {"get", "virtualServer", "GUID"});
        ASSERT_TRUE(get.waitForFinished(5000));
        const QString now = QString::fromUtf8(get.readAllStandardOutput()).trimmed();
        EXPECT_EQ(now.size(), 38) << now.toStdString();
        if (start == 1) {
            EXPECT_EQ(now, guid);
        }
        guid = now;
    }
}

TEST(Startup, ASecondStartHandsItsCommandLineOverAndEnds) {
    TempProfile profile;
    Watched tray(profile.Environment());
    tray.Start({"/L"});
    ASSERT_TRUE(WaitUntilAnswering(tray));
    const std::vector<QStringList> seconds = {{}, {"/L"}, {"/P"}, {"/x", "more"}};
    const auto handsOver = [&](const QStringList& arguments) {
        int exitCode = -1;
        const qint64 took = RunToEnd(profile, arguments, exitCode);
        const std::string what = arguments.join(' ').toStdString();
        EXPECT_GE(took, 0) << what << ": did not end";
        EXPECT_LT(took, AnsweredWithinMs) << what;
        EXPECT_EQ(exitCode, 0) << what;
        EXPECT_TRUE(tray.Running()) << what;
    };
    for (const QStringList& arguments : seconds) handsOver(arguments);

    // "/C" opens the settings window in the running instance and stays until it closes; the
    // instance answers other starts meanwhile.
    QProcess configure;
    configure.setProcessEnvironment(profile.Environment());
    configure.start(BuiltProgram("tilevista"), {"/c:1234"});
    ASSERT_TRUE(configure.waitForStarted());
    EXPECT_FALSE(configure.waitForFinished(2000)) << "ended with the settings window open";
    for (const QStringList& arguments : seconds) handsOver(arguments);
    configure.kill();
    configure.waitForFinished();
    EXPECT_TRUE(tray.Running());
}

TEST(Startup, ThePreviewEndsAtOnceWithoutStartingTheProgram) {
    TempProfile profile;
    int exitCode = -1;
    EXPECT_GE(RunToEnd(profile, {"/p:4321"}, exitCode, 5000), 0);
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(QFile::exists(profile.SettingsDatabase()));
    EXPECT_FALSE(QDir(profile.DataFolder()).exists());
}

TEST(Startup, OneScreenSaverAtATimeBesideTheTrayInstance) {
    TempProfile profile;
    Watched tray(profile.Environment());
    tray.Start({"/L"});
    ASSERT_TRUE(WaitUntilAnswering(tray));
    Watched saver(profile.Environment());
    saver.Start({"/S"});
    QThread::msleep(500);
    ASSERT_TRUE(saver.Running()) << "a screensaver runs beside the tray instance";
    int exitCode = -1;
    const qint64 took = RunToEnd(profile, {"/s"}, exitCode);
    EXPECT_GE(took, 0);
    EXPECT_LT(took, AnsweredWithinMs);
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(saver.Running());
    EXPECT_TRUE(tray.Running());
}

TEST(Startup, MalformedForwardedDataIsAnsweredZeroAndIgnored) {
    TempProfile profile;
    Watched tray(profile.Environment());
    tray.Start({"/L"});
    ASSERT_TRUE(WaitUntilAnswering(tray));

    // A sender that stops halfway holds up nobody.
    QLocalSocket stalled;
    stalled.connectToServer(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
                            "/tilevista-" + ClientWindowClass + ".sock");
    ASSERT_TRUE(stalled.waitForConnected(2000));
    stalled.write(QByteArray("\xab\x1d\x1f\xde\x64\0\0\0/\0", 10));
    stalled.flush();

    const QByteArray good = BuildForwardBuffer({"/L"});
    struct Case {
        const char* what;
        quint32 magic;
        QByteArray data;
        quint32 answer;
    };
    const std::vector<Case> cases = {
        {"wrong magic", 0x12345678, good, 0},
        {"odd length", ForwardingMagic, good + "x", 0},
        {"no terminators", ForwardingMagic, QByteArray("/\0L\0", 4), 0},
        {"oversized", ForwardingMagic,
         QByteArray(int(platform::InstanceChannel::MaxMessageBytes) + 2, 'a'), 0},
        {"well formed", ForwardingMagic, good, 1},
    };
    for (const Case& c : cases) {
        const auto answer =
            platform::InstanceChannel::Send(ClientWindowClass, {c.magic, c.data}, 1000, 5000);
        ASSERT_TRUE(answer.has_value()) << c.what;
        EXPECT_EQ(*answer, c.answer) << c.what;
    }
    EXPECT_TRUE(tray.Running());
}

TEST(Startup, SigtermEndsTheTrayInstanceCleanly) {
    TempProfile profile;
    Watched tray(profile.Environment());
    tray.Start({"/L"});
    ASSERT_TRUE(WaitUntilAnswering(tray));
    QElapsedTimer timer;
    timer.start();
    tray.Process().terminate();
    ASSERT_TRUE(tray.Process().waitForFinished(2000));
    EXPECT_EQ(tray.Process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tray.Process().exitCode(), 0);
    // The class is free again: the next start becomes the tray instance.
    Watched next(profile.Environment());
    next.Start({"/L"});
    EXPECT_TRUE(WaitUntilAnswering(next));
}

namespace {

int ModeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return -1;
    return int(status.st_mode & 07777);
}

}  // namespace

// The settings hold account tokens and the data folder friends' names and birthdays: a start
// keeps both to the user, whether it makes them or finds them open to everyone, under a umask
// that lets everyone read, and says nothing about it. The user's own base folders keep their mode.
TEST(Startup, TheSettingsAndTheDataAreTheUsersAlone) {
    const mode_t savedMask = ::umask(022);
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over a store open to everyone" : "a first start");
        TempProfile profile;
        const QString store = profile.SettingsDatabase();
        const QString settingsFolder = QFileInfo(store).absolutePath();
        const QString dataFolder = QDir::cleanPath(profile.DataFolder());
        if (existing) {
            TestStore::Write("General", {{"CPU", 7}});
            ASSERT_TRUE(QDir().mkpath(dataFolder));
            for (const auto& [path, mode] :
                 {std::pair{store, 0644}, {settingsFolder, 0755}, {dataFolder, 0755}})
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        }
        Watched tray(profile.Environment());
        tray.Start({"/L"});
        ASSERT_TRUE(WaitUntilAnswering(tray));
        EXPECT_EQ(ModeOf(store), 0600);
        for (const char* journal : {"-wal", "-shm"}) {
            const int mode = ModeOf(store + journal);
            EXPECT_TRUE(mode == -1 || mode == 0600) << journal << " " << mode;
        }
        EXPECT_EQ(ModeOf(settingsFolder), 0700);
        EXPECT_EQ(ModeOf(dataFolder), 0700);
        EXPECT_EQ(ModeOf(profile.ConfigHome()), 0755);
        EXPECT_EQ(ModeOf(profile.DataHome()), 0755);
        EXPECT_TRUE(tray.EndsOnSigterm());
        EXPECT_FALSE(tray.Err().contains("owner")) << tray.Err().toStdString();
    }
    ::umask(savedMask);
}

namespace {

// A frame of the desktop background with one computer photos subframe over a source.
void ConfigureFrame(const QString& frame, bool enabled, const QString& source) {
    TestStore::AddFrame(OutputMode::DesktopBackground, frame, enabled, {frame + "sub"});
    TestStore::AddSubFrame(frame + "sub", true, 3, source);
}

// A computer photos source over folders, each with or without its subfolders.
void ConfigureFolders(const QString& source, const QList<std::pair<QString, bool>>& folders) {
    TestStore::AddDataSource(source, ComputerPhotosSource);
    for (int i = 0; i < folders.size(); ++i)
        TestStore::AddPhotoFolder(source, QString("{D%1}").arg(i), folders[i].first,
                                  folders[i].second);
}

}  // namespace

TEST(Startup, AStartShowsTheComputerPhotosThatEnabledFramesUseAndPrunesOldPictures) {
    TempProfile profile;
    const QString a = profile.Root() + "/pictures/a", b = profile.Root() + "/pictures/b";
    const QDateTime day(QDate(2024, 5, 1), QTime(12, 0));
    WriteTestFile(a + "/old.jpg", QByteArray(64, 'p'), day.addDays(-3));
    WriteTestFile(a + "/new.PNG", QByteArray(64, 'p'), day);
    WriteTestFile(a + "/deep/er/deepest.jpeg", QByteArray(64, 'p'), day.addDays(-1));
    WriteTestFile(a + "/empty.jpg", QByteArray(), day);
    WriteTestFile(a + "/anim.gif", QByteArray(64, 'p'), day);
    WriteTestFile(a + "/notes.txt", QByteArray(64, 'p'), day);
    WriteTestFile(b + "/middle.bmp", QByteArray(64, 'p'), day.addDays(-2));
    WriteTestFile(b + "/sub/skipped.jpg", QByteArray(64, 'p'), day);
    ConfigureFolders("{used}", {{a, true}, {b, false}});
    ConfigureFrame("{F1}", true, "{used}");
    ConfigureFolders("{unused}", {{a, true}});
    ConfigureFrame("{F2}", false, "{unused}");

    const QDateTime now = QDateTime::currentDateTime();
    WriteTestFile(profile.DataFolder() + "facebook/images/AAAA.jpg", QByteArray(64, 'p'),
                  now.addDays(-6));
    WriteTestFile(profile.DataFolder() + "facebook/images/BBBB.jpg", QByteArray(64, 'p'),
                  now.addDays(-4));
    WriteTestFile(profile.DataFolder() + "instagram/images/CCCC.jpg", QByteArray(64, 'p'),
                  now.addDays(-2));
    WriteTestFile(profile.DataFolder() + "twitter/images/DDDD.jpg", QByteArray(64, 'p'),
                  now.addDays(-400));

    Watched tray(profile.Environment());
    tray.Start({"/L"});
    ASSERT_TRUE(WaitUntilAnswering(tray));
    TComputerPhotos listed;
    ASSERT_TRUE(LoadValue(profile.DataFolder() + "computerphotos/{used}.arr", listed));
    QStringList paths;
    for (const TComputerPhoto& photo : listed) paths << photo.path;
    EXPECT_EQ(paths, (QStringList{a + "/new.PNG", a + "/deep/er/deepest.jpeg", b + "/middle.bmp",
                                  a + "/old.jpg"}));
    EXPECT_FALSE(QFile::exists(profile.DataFolder() + "computerphotos/{unused}.arr"));

    for (int i = 0; i < 100 && QFile::exists(profile.DataFolder() + "instagram/images/CCCC.jpg");
         ++i)
        QThread::msleep(20);
    EXPECT_FALSE(QFile::exists(profile.DataFolder() + "facebook/images/AAAA.jpg"));
    EXPECT_TRUE(QFile::exists(profile.DataFolder() + "facebook/images/BBBB.jpg"));
    EXPECT_FALSE(QFile::exists(profile.DataFolder() + "instagram/images/CCCC.jpg"));
    EXPECT_TRUE(QFile::exists(profile.DataFolder() + "twitter/images/DDDD.jpg"));
}

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void SetWithTool(const TempProfile& profile, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessEnvironment(profile.Environment());
    tool.start(BuiltProgram("tilevista-settings"), QStringList{"set"} + arguments);
    ASSERT_TRUE(tool.waitForFinished(10000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// Where the settings file cannot be written, and how the program is started to meet that.
enum class Trouble {
    ReadOnlyFile,
    ReadOnlyFolder,
    DamagedInReadOnlyFolder,  // cannot be moved aside either: nothing to read
    HeldByAnotherWriter,
    FullDisk
};

// Runs the program in a mount namespace of its own where the settings folder is a small tmpfs
// filled to the last byte, and says after the program's end whether the settings file there is
// still the original. The shell and the program form a process group of their own, which the
// test signals as one.
const char* const FullDiskScript = R"(
config=$1; original=$2; shift 2
mount -t tmpfs -o size=256k tmpfs "$config" || exit 97
mkdir -p "$config/Tilevista" && cp "$original" "$config/Tilevista/settings.sqlite" || exit 98
cat /dev/zero > "$config/filler" 2>/dev/null
"$@" &
program=$!
trap : TERM
wait $program
result=$?
[ $result -gt 128 ] && { wait $program; result=$?; }
cmp -s "$original" "$config/Tilevista/settings.sqlite" && echo identical || echo changed
exit $result
)";

bool CanMountASmallDisk(const QString& folder) {
    QProcess probe;
    probe.start("unshare", {"--user", "--map-root-user", "--mount", "sh", "-c",
                            "mount -t tmpfs -o size=64k tmpfs \"$0\"", folder});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

const char* const TroubleNames[] = {"ReadOnlyFile", "ReadOnlyFolder", "DamagedInReadOnlyFolder",
                                    "HeldByAnotherWriter", "FullDisk"};

std::string TroubleName(const ::testing::TestParamInfo<Trouble>& info) {
    return TroubleNames[int(info.param)];
}

void PrintTo(Trouble trouble, std::ostream* out) {
    *out << TroubleNames[int(trouble)];
}

class UnusableSettingsFile : public ::testing::TestWithParam<Trouble> {};

}  // namespace

// The program keeps running on what it could read (it answers a second start), says once that it
// goes on in memory, ends cleanly, and the settings file is byte for byte what it was.
// Permissions are tried as an ordinary user would meet them (see Unprivileged.h).
TEST_P(UnusableSettingsFile, TheProgramRunsOnAndLeavesTheFileAlone) {
    const Trouble trouble = GetParam();
    TempProfile profile;
    SetWithTool(profile, {"General", "CPU", "--dword", "7"});
    const QString path = profile.SettingsDatabase();
    if (trouble == Trouble::DamagedInReadOnlyFolder) {
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(8192, '\x13'));
    }
    const QByteArray before = FileBytes(path);
    ASSERT_FALSE(before.isEmpty());

    ShortBusyTimeout busyTimeout(300);
    std::unique_ptr<WriteLockHolder> holder;
    Watched program(profile.Environment());
    switch (trouble) {
        case Trouble::ReadOnlyFile:
        case Trouble::ReadOnlyFolder:
        case Trouble::DamagedInReadOnlyFolder: {
            if (!CanRunUnprivileged()) GTEST_SKIP() << "no way to run as an ordinary user here";
            const QString target =
                trouble == Trouble::ReadOnlyFile ? path : QFileInfo(path).absolutePath();
            const auto readOnly =
                QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
            ASSERT_TRUE(QFile::setPermissions(target, trouble == Trouble::ReadOnlyFile
                                                          ? readOnly
                                                          : readOnly | QFileDevice::ExeOwner |
                                                                QFileDevice::ExeGroup |
                                                                QFileDevice::ExeOther));
            HandOverToUnprivileged(profile.Root());
            StartUnprivileged(program.Process(), BuiltProgram("tilevista"), {"/L"});
            break;
        }
        case Trouble::HeldByAnotherWriter:
            holder = std::make_unique<WriteLockHolder>(path);
            ASSERT_TRUE(holder->Holds());
            program.Process().start(BuiltProgram("tilevista"), {"/L"});
            break;
        case Trouble::FullDisk: {
            if (!CanMountASmallDisk(profile.Root() + "/run"))
                GTEST_SKIP() << "no mount namespace with a tmpfs here";
            const QString original = profile.Root() + "/original.sqlite";
            ASSERT_TRUE(QFile::copy(path, original));
            program.StartGroup(
                "unshare", {"--user", "--map-root-user", "--mount", "sh", "-c", FullDiskScript,
                            "sh", profile.ConfigHome(), original, BuiltProgram("tilevista"), "/L"});
            break;
        }
    }
    ASSERT_TRUE(program.Process().waitForStarted());
    ASSERT_TRUE(WaitUntilAnswering(program)) << program.Err().toStdString();
    EXPECT_TRUE(program.EndsOnSigterm()) << program.Err().toStdString();

    const QString notice = "going on in memory without " + path;
    EXPECT_EQ(QString::fromUtf8(program.Err()).count(notice), 1) << program.Err().toStdString();
    holder.reset();
    if (trouble == Trouble::FullDisk)
        EXPECT_TRUE(program.WaitForOutput("identical", 2000)) << program.Out().toStdString();
    else
        EXPECT_EQ(FileBytes(path), before);
}

INSTANTIATE_TEST_SUITE_P(Store, UnusableSettingsFile,
                         ::testing::Values(Trouble::ReadOnlyFile, Trouble::ReadOnlyFolder,
                                           Trouble::DamagedInReadOnlyFolder,
                                           Trouble::HeldByAnotherWriter, Trouble::FullDisk),
                         TroubleName);

// A runtime folder that cannot hold the instance lock is not another instance: the start says
// why on standard error and ends with status 1, before it touches the settings.
TEST(Startup, AnUnusableRuntimeFolderIsReportedAndTheStartFails) {
    TempProfile profile;
    const QString blocker = profile.Root() + "/a file";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment environment = profile.Environment();
    environment.insert("XDG_RUNTIME_DIR", blocker + "/run");
    for (const QStringList& arguments : std::vector<QStringList>{{}, {"/L"}, {"/c:1234"}, {"/S"}}) {
        const std::string what = arguments.join(' ').toStdString();
        QProcess start;
        start.setProcessEnvironment(environment);
        start.start(BuiltProgram("tilevista"), arguments);
        ASSERT_TRUE(start.waitForFinished(5000)) << what;
        EXPECT_EQ(start.exitCode(), 1) << what;
        const QString err = QString::fromUtf8(start.readAllStandardError());
        EXPECT_TRUE(err.contains("cannot use the runtime folder " + blocker + "/run: "))
            << what << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLocal8Bit(strerror(ENOTDIR))))
            << what << ": " << err.toStdString();
        EXPECT_FALSE(QFile::exists(profile.SettingsDatabase())) << what;
    }
}

namespace {

// The program that links stand-ins for the settings window and the wizard, with both outputs
// off so that no wizard is needed.
void StartWithStandIns(const TempProfile& profile, Watched& program, const QString& argument) {
    SetWithTool(profile, {"DesktopBackground", "enabled", "--dword", "0"});
    SetWithTool(profile, {"ScreenSaver", "enabled", "--dword", "0"});
    program.Process().start(BuiltProgram("tilevista_stand_in_windows"), {argument});
}

void ExpectAnsweredAtOnce(const TempProfile& profile, const QStringList& arguments) {
    int exitCode = -1;
    const qint64 took = RunToEnd(profile, arguments, exitCode);
    const std::string what = arguments.join(' ').toStdString();
    EXPECT_GE(took, 0) << what << ": did not end";
    EXPECT_LT(took, AnsweredWithinMs) << what;
    EXPECT_EQ(exitCode, 0) << what;
}

}  // namespace

// A configure start whose settings window is the main window holds the client class too: second
// starts are answered at once, and ending it closes that window.
TEST(Startup, AConfigureInstanceAnswersSecondStarts) {
    TempProfile profile;
    Watched configure(profile.Environment());
    StartWithStandIns(profile, configure, "/C");
    ASSERT_TRUE(configure.WaitForOutput("settings window opened")) << configure.Err().toStdString();
    for (const QStringList& arguments : std::vector<QStringList>{{"/c:1234"}, {}, {"/L"}})
        ExpectAnsweredAtOnce(profile, arguments);
    EXPECT_TRUE(configure.Running());
    EXPECT_FALSE(configure.Out().contains("closed")) << "one settings window, still open";
    EXPECT_TRUE(configure.EndsOnSigterm()) << configure.Err().toStdString();
    EXPECT_TRUE(configure.Out().contains("settings window closed\n"));
}

// A second start with "/c" stays until the settings window it opened closes; meanwhile the
// instance goes on answering other second starts at once.
TEST(Startup, ASecondStartWithConfigureStaysUntilItsSettingsWindowCloses) {
    TempProfile profile;
    QProcessEnvironment environment = profile.Environment();
    environment.insert("TILEVISTA_STAND_IN_SETTINGS_OPEN_MS", "2500");
    Watched tray(environment);
    StartWithStandIns(profile, tray, "/L");
    ASSERT_TRUE(WaitUntilAnswering(tray)) << tray.Err().toStdString();

    Watched configure(environment);
    QElapsedTimer took;
    took.start();
    configure.Process().start(BuiltProgram("tilevista"), {"/c:1234"});
    ASSERT_TRUE(tray.WaitForOutput("settings window opened")) << tray.Err().toStdString();
    for (const QStringList& arguments : std::vector<QStringList>{{}, {"/L"}})
        ExpectAnsweredAtOnce(profile, arguments);
    EXPECT_TRUE(configure.Running()) << "ended while its settings window was open";
    EXPECT_FALSE(tray.Out().contains("settings window closed"));

    ASSERT_TRUE(configure.Process().waitForFinished(10000));
    EXPECT_EQ(configure.Process().exitCode(), 0);
    EXPECT_GE(took.elapsed(), 2000);  // a coarse timer may fire up to 5% early
    EXPECT_TRUE(tray.WaitForOutput("settings window closed\n"));
    EXPECT_TRUE(tray.EndsOnSigterm()) << tray.Err().toStdString();
}
