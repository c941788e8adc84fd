// "--add-account" with the program started for real: the usage of a wrong service, the sign-in
// page opened by a second start, and the browser engine's processes, which run only while a
// sign-in window is open.
#include "FakeFacebook.h"
#include "FakeOAuthPage.h"
#include "FakeWebService.h"
#include "PollUntil.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One process as read from /proc: its id, its parent's id and its name.
struct ProcessEntry {
    qint64 pid = 0;
    qint64 parent = 0;
    QByteArray name;  // cut to 15 characters by the system
};

// Takes one snapshot of every process; entries of /proc that cannot be opened as a stat file, or
// whose text has no parenthesised name, are skipped.
QList<ProcessEntry> Processes() {
    QList<ProcessEntry> processes;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray text = stat.readAll();
        // "pid (name) state ppid ..."
        const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
        // The name sits between the first '(' and the last ')' because it may itself hold spaces
        // or parentheses.
        if (open < 0 || close < open) continue;
        // Skipping ") " leaves the state as field 0 and the parent id as field 1.
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        if (fields.size() < 2) continue;
        processes.append({text.left(open).trimmed().toLongLong(), fields.at(1).toLongLong(),
                          text.mid(open + 1, close - open - 1)});
    }
    return processes;
}

// The processes below the program whose name begins so, at any depth.
QList<qint64> DescendantPids(qint64 programPid, const QByteArray& prefix) {
    const QList<ProcessEntry> processes = Processes();
    QSet<qint64> below{programPid};
    // Repeats passes over the snapshot until one adds nothing, so a grandchild listed before its
    // parent still joins on a later pass.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ProcessEntry& p : processes)
            if (below.contains(p.parent) && !below.contains(p.pid)) {
                below.insert(p.pid);
                grew = true;
            }
    }
    QList<qint64> pids;
    for (const ProcessEntry& p : processes)
        if (p.pid != programPid && below.contains(p.pid) && p.name.startsWith(prefix))
            pids << p.pid;
    return pids;
}

int DescendantsNamed(qint64 programPid, const QByteArray& prefix) {
    return int(DescendantPids(programPid, prefix).size());
}

int EngineProcessesOf(qint64 programPid) {
    // The engine's helper process name, as cut to 15 characters.
    return DescendantsNamed(programPid, "QtWebEngineProc");
}

// Runs the program without a display, with the engine's sandbox and GPU off, and sends the
// Facebook sign-in to the given address.
QProcessEnvironment ProgramEnvironment(const TempProfile& profile, const QString& loginAddress) {
    QProcessEnvironment environment = profile.Environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
    environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    environment.insert("TILEVISTA_FACEBOOK_LOGIN_ADDRESS", loginAddress);
    return environment;
}

TEST(AddAccount, AnUnknownServiceGetsTheUsageAndExitCodeTwo) {
    TempProfile profile;
    // A missing service, an unknown one, and an upper-case switch with an empty service all end
    // the same way.
    for (const QStringList& arguments :
         {QStringList{"--add-account"}, QStringList{"--add-account", "flickr"},
          QStringList{"--ADD-ACCOUNT", ""}}) {
        QProcess process;
        process.setProcessEnvironment(profile.Environment());
        process.start(BuiltProgram("tilevista"), arguments);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(process.readAllStandardError(),
                  "usage: tilevista --add-account facebook|instagram|twitter\n");
    }
}

TEST(AddAccount, ASecondStartOpensTheSignInPageInTheRunningInstance) {
    TempProfile profile;
    FakeWebService login;
    // The sign-in page closes its window a while after it showed, as a page may.
    constexpr int CloseAfterMs = 2000;
    login.Answer("/dialog/oauth",
                 {.headers = {{"Content-Type", "text/html"}},
                  .body = "<html><body><script>setTimeout(function() { window.location.href = "
                          "'internalcmd://close/'; }, " +
                          QByteArray::number(CloseAfterMs) + ");</script></body></html>"});
    QProcess tray;
    tray.setProcessEnvironment(ProgramEnvironment(profile, login.Address("/")));
    tray.start(BuiltProgram("tilevista"), {"/L"});
    ASSERT_TRUE(tray.waitForStarted());
    // The predicate never holds, so this only waits the full 2 s.
    PollUntil([] { return false; }, 2000);  // the instance settles
    ASSERT_EQ(tray.state(), QProcess::Running) << tray.readAllStandardError().toStdString();
    EXPECT_EQ(EngineProcessesOf(tray.processId()), 0) << "the browser engine runs without a window";

    QElapsedTimer timer;
    timer.start();
    QProcess second;
    second.setProcessEnvironment(ProgramEnvironment(profile, login.Address("/")));
    second.start(BuiltProgram("tilevista"), {"--add-account", "Facebook"});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(PollUntil([&] { return !login.Requests().isEmpty(); }, 10000));
    // restart returns the time up to the page's request and restarts the timer, so the later
    // elapsed counts from that request.
    const qint64 pageMs = timer.restart();
    EXPECT_GT(EngineProcessesOf(tray.processId()), 0) << "no browser engine below the program";
    std::printf("sign-in page requested %lld ms after --add-account\n",
                static_cast<long long>(pageMs));
    EXPECT_TRUE(login.Requests().first().target.startsWith("/dialog/oauth?client_id="));

    // The page closes the window; the engine's processes end with it, within 5 s.
    const bool ended =
        PollUntil([&] { return EngineProcessesOf(tray.processId()) == 0; }, CloseAfterMs + 5000);
    // Subtracting CloseAfterMs estimates the time since the page's own timer closed the window.
    std::printf("browser engine processes gone about %lld ms after the window closed\n",
                static_cast<long long>(timer.elapsed() - CloseAfterMs));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(
        PollUntil([&] { return DescendantsNamed(tray.processId(), "tilevista") == 0; }, 5000))
        << "the sign-in window's process stayed";
    // The first instance outlives the window it opened.
    EXPECT_EQ(tray.state(), QProcess::Running);
    tray.terminate();
    EXPECT_TRUE(tray.waitForFinished(10000));
}

TEST(AddAccount, AnAccountAddedIsReadInByTheRunningInstance) {
    TempProfile profile;
    FakeOAuthPage dialog("/dialog/oauth");
    // The dialog grants access as soon as it is requested, so the exchange for a token follows
    // without any input.
    dialog.AllowAtOnce();
    FakeFacebook facebook;
    facebook.Web().Answer("/oauth/access_token",
                          {.body = QByteArray("access_token=") + FakeFacebook::AcceptedToken});
    FakeWebService redirectHost;
    QProcessEnvironment environment = ProgramEnvironment(profile, dialog.Address());
    environment.insert("TILEVISTA_FACEBOOK_ADDRESS", facebook.Address());
    environment.insert("TILEVISTA_PRODUCT_LOGIN_REDIRECT", redirectHost.Address("/"));
    QProcess tray;
    tray.setProcessEnvironment(environment);
    // Here the first start itself carries --add-account; no second instance takes part.
    tray.start(BuiltProgram("tilevista"), {"--add-account", "facebook"});
    ASSERT_TRUE(tray.waitForStarted());

    // A request beyond the sign-in's own query carries the new account's token: the instance
    // read the account in and asked for its friends.
    ASSERT_TRUE(PollUntil(
        [&] {
            // A query that is not the sign-in's own "uid = me()" and carries the accepted token
            // shows the account was read in.
            for (const FakeFacebook::Send& send : facebook.Sends())
                if (!send.statement.contains("uid = me()") &&
                    send.accessToken == FakeFacebook::AcceptedToken)
                    return true;
            return false;
        },
        30000))
        << "the instance did not read the account in; dialog requests " << dialog.DialogRequests()
        << ", sends " << facebook.Sends().size() << ", exchange requests "
        << facebook.Web().Requests().size() << "\n"
        << tray.readAllStandardError().toStdString();
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey("Facebook\\Accounts\\4", false));
    EXPECT_EQ(key.RString("name"), "Account Owner");
    // The product's redirect address must never be visited, and the dialog must be asked for
    // exactly once.
    EXPECT_TRUE(redirectHost.Requests().isEmpty());
    EXPECT_EQ(dialog.DialogRequests(), 1);

    // The instance ends the window that is still open (its question waits) when it ends.
    const QList<qint64> below = DescendantPids(tray.processId(), "");
    EXPECT_FALSE(below.isEmpty());
    tray.terminate();
    EXPECT_TRUE(tray.waitForFinished(10000));
    EXPECT_TRUE(PollUntil(
        [&] {
            return std::none_of(below.begin(), below.end(), [](qint64 pid) {
                // A process has ended once its /proc entry is gone.
                return QFile::exists(QStringLiteral("/proc/%1/stat").arg(pid));
            });
        },
        5000))
        << "a process of the sign-in window stayed";
}

}  // namespace
