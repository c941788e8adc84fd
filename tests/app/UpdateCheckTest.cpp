#include "FakeUpdateServer.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "ScopedEnvironment.h"
#include "TDM.h"
#include "TempProfile.h"
#include "UpdateCheck.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

const char* const ThisVersion = "1.4.0.2";
const QString Unreachable = "unreachable";
const QString NoInformation = "no information";
const QString UpToDate = "up to date";
const QString NewVersion = "new version";

// The texts under the keys the check looks up, short, so that a test sees which one it got.
TLanguageTable Texts() {
    TLanguageTable table;
    table.LoadFromBytes(
        "TDM.auAutoUpgraderHostUnreachable.message=unreachable\n"
        "TDM.auAutoUpgraderNoInfoFile.message=no information\n"
        "TDM.auAutoUpgraderNoUpdateAvailable.message=up to date\n"
        "TDM.auAutoUpgraderBeginUpgrade.message=new version\n");
    return table;
}

// The browser: records each page it is asked to open, with the time since it was made.
class RecordingBrowser : public QObject {
    Q_OBJECT
public:
    RecordingBrowser() {
        m_clock.start();
        for (const char* scheme : {"https", "http", "ftp", "javascript", "file"})
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~RecordingBrowser() override {
        for (const char* scheme : {"https", "http", "ftp", "javascript", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList pages;
    QList<qint64> openedAtMs;

public slots:
    void Open(const QUrl& url) {
        pages << url.toString();
        openedAtMs << m_clock.elapsed();
    }

private:
    QElapsedTimer m_clock;
};

// An update check against a data server, with the notices the user would see; a question is
// answered with `answer`.
struct Checking {
    explicit Checking(const QString& dataServer, bool answer = false)
        : texts(Texts()),
          check({.informationAddress = QUrl(dataServer + "fb-update.inf"),
                 .dataServer = QUrl(dataServer),
                 .currentVersion = ThisVersion,
                 .userAgent = "Tilevista V.1.4.0.2"},
                texts, [this, answer](const UserNotice& notice) {
                    notices << notice;
                    if (notice.answered) notice.answered(answer);
                }) {}

    // Starts a check and waits until it and the pages it opens are done.
    bool RunToEnd(bool manual) {
        check.Start(manual);
        return QTest::qWaitFor([this] { return !check.Running(); }, 20000);
    }
    // Each notice as "kind: text".
    QStringList Seen() const {
        QStringList seen;
        for (const UserNotice& notice : notices)
            seen << QString::number(int(notice.kind)) + ": " + notice.text;
        return seen;
    }

    TLanguageTable texts;
    QList<UserNotice> notices;
    UpdateCheck check;
};

QString Said(UserNotice::Kind kind, const QString& text) {
    return QString::number(int(kind)) + ": " + text;
}

struct AnswerCase {
    std::string name;
    std::function<void(FakeUpdateServer&)> serve;
    std::optional<QString> closedPort;  // the data server instead of the fake
    UserNotice::Kind kind;
    QString text;
};

class TheUpdateCheckSays : public ::testing::TestWithParam<AnswerCase> {};

// What the manual check says for each answer of the server, and that the silent check says
// none of it; a newer version is asked about either way.
TEST_P(TheUpdateCheckSays, WhatTheServerAnswers) {
    const AnswerCase& c = GetParam();
    FakeUpdateServer server;
    c.serve(server);
    const QString dataServer = c.closedPort.value_or(server.DataServerAddress());
    for (const bool manual : {true, false}) {
        Checking checking(dataServer);
        ASSERT_TRUE(checking.RunToEnd(manual));
        const bool question = c.kind == UserNotice::Kind::Question;
        EXPECT_EQ(checking.Seen(),
                  manual || question ? QStringList{Said(c.kind, c.text)} : QStringList())
            << (manual ? "manual" : "silent");
    }
    for (const QString& path : server.RequestedPaths())
        EXPECT_EQ(path, FakeUpdateServer::InformationPath) << "the list waits for a Yes";
}

void Announce(FakeUpdateServer& server, const QString& version) {
    server.Announce(version, "What is new", {server.FileAddress("fb-urls.txt")});
}

INSTANTIATE_TEST_SUITE_P(
    Answers, TheUpdateCheckSays,
    ::testing::Values(
        AnswerCase{"ClosedPort", [](FakeUpdateServer&) {}, "http://127.0.0.1:1/",
                   UserNotice::Kind::Error, Unreachable},
        AnswerCase{
            "NotFound", [](FakeUpdateServer&) {}, {}, UserNotice::Kind::Error, NoInformation},
        AnswerCase{"ServerError",
                   [](FakeUpdateServer& s) { s.AnswerInformation({.status = 500}); },
                   {},
                   UserNotice::Kind::Error,
                   NoInformation},
        AnswerCase{"RedirectElsewhere",
                   [](FakeUpdateServer& s) {
                       s.AnswerInformation(FakeResponse::RedirectTo("http://127.0.0.1:1/x"));
                   },
                   {},
                   UserNotice::Kind::Error,
                   NoInformation},
        AnswerCase{"Garbage",
                   [](FakeUpdateServer& s) {
                       s.AnswerInformation({.body = "<html>\x01\xff{\"version\":"});
                   },
                   {},
                   UserNotice::Kind::Error,
                   NoInformation},
        AnswerCase{"OneMegabyte",
                   [](FakeUpdateServer& s) { s.Announce("9.0", QString(1024 * 1024, 'm'), {}); },
                   {},
                   UserNotice::Kind::Error,
                   NoInformation},
        AnswerCase{"VersionThatIsNoNumber",
                   [](FakeUpdateServer& s) { Announce(s, "x.y"); },
                   {},
                   UserNotice::Kind::Error,
                   NoInformation},
        AnswerCase{"SameVersion",
                   [](FakeUpdateServer& s) { Announce(s, "1.4.0.2"); },
                   {},
                   UserNotice::Kind::Information,
                   UpToDate},
        AnswerCase{"SameVersionWithMoreZeros",
                   [](FakeUpdateServer& s) { Announce(s, "1.4.0.2.0"); },
                   {},
                   UserNotice::Kind::Information,
                   UpToDate},
        AnswerCase{"LowerVersion",
                   [](FakeUpdateServer& s) { Announce(s, "1.3.99.99"); },
                   {},
                   UserNotice::Kind::Information,
                   UpToDate},
        AnswerCase{"NewerByNumberNotByText",
                   [](FakeUpdateServer& s) { Announce(s, "1.4.0.10"); },
                   {},
                   UserNotice::Kind::Question,
                   NewVersion + "\n\nWhat is new"}),
    RowName());

// Over https, as the real data server answers: the fake's authority is trusted for the test.
TEST(UpdateCheck, AsksAboutANewerVersionOverHttps) {
    FakeUpdateServer server(FakeWebService::Security::Tls);
    const ScopedEnvironment authority("TILEVISTA_EXTRA_CA_FILE",
                                      server.Web().AuthorityFile().toUtf8());
    Announce(server, "2.0");
    Checking checking(server.DataServerAddress());
    ASSERT_TRUE(checking.RunToEnd(false));
    EXPECT_EQ(checking.Seen(),
              QStringList{Said(UserNotice::Kind::Question, NewVersion + "\n\nWhat is new")});
}

struct ListCase {
    std::string name;
    QStringList lines;
    QStringList opened;
};

class TheAddressList : public ::testing::TestWithParam<ListCase> {};

// Yes opens the https lines of the list, last line first, about 200 ms apart, while the main
// thread goes on; everything else in the list is skipped.
TEST_P(TheAddressList, OpensItsHttpsPagesLastFirstAtAPace) {
    const ListCase& c = GetParam();
    FakeUpdateServer server;
    Announce(server, "2.0");
    server.SetFile("/fb-urls.txt", c.lines);
    RecordingBrowser browser;
    Checking checking(server.DataServerAddress(), true);
    ASSERT_TRUE(checking.RunToEnd(false));
    EXPECT_EQ(browser.pages, c.opened);
    for (qsizetype i = 1; i < browser.openedAtMs.size(); ++i) {
        const qint64 gap = browser.openedAtMs[i] - browser.openedAtMs[i - 1];
        EXPECT_GE(gap, 180) << "page " << i;
        EXPECT_LE(gap, 600) << "page " << i;
    }
    EXPECT_EQ(server.RequestedPaths(), QStringList({"/fb-update.inf", "/fb-urls.txt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, TheAddressList,
    ::testing::Values(
        ListCase{"MixedLines",
                 {"https://first.example/download", "http://plain.example/", "",
                  "ftp://files.example/tilevista.deb", "javascript:alert(1)", "file:///etc/passwd",
                  "just words", "https://user:secret@other.example/", "www.second.example/get",
                  "  https://third.example/page?from=app  "},
                 {"https://third.example/page?from=app", "https://www.second.example/get",
                  "https://first.example/download"}},
        ListCase{
            "AtMostFive",
            {"https://a.example/", "https://b.example/", "https://c.example/", "https://d.example/",
             "https://e.example/", "https://f.example/", "https://g.example/"},
            {"https://g.example/", "https://f.example/", "https://e.example/", "https://d.example/",
             "https://c.example/"}},
        ListCase{"NothingToOpen", {"http://plain.example/", "\x01\x02 garbage"}, {}}),
    RowName());

TEST(UpdateCheck, NoFetchesNothingAndOpensNothing) {
    FakeUpdateServer server;
    Announce(server, "2.0");
    server.SetFile("/fb-urls.txt", {"https://download.example/"});
    RecordingBrowser browser;
    Checking checking(server.DataServerAddress(), false);
    ASSERT_TRUE(checking.RunToEnd(true));
    EXPECT_EQ(checking.notices.size(), 1);
    EXPECT_EQ(server.RequestedPaths(), QStringList{"/fb-update.inf"});
    EXPECT_TRUE(browser.pages.isEmpty());
}

// Of the update's files only an address list on the data server is requested: no program file,
// no other name, no list on another host or port, nothing with a query.
TEST(UpdateCheck, RequestsNoFileButTheAddressListOfTheDataServer) {
    FakeUpdateServer server;
    FakeUpdateServer elsewhere;
    const QString asLocalhost =
        "http://localhost:" + QString::number(QUrl(server.DataServerAddress()).port()) +
        "/fb-urls.txt";
    const QStringList refused = {
        server.FileAddress("tilevista.deb"),  server.FileAddress("setup.exe"),
        server.FileAddress("fb-urls.txt.sh"), server.FileAddress("fb-urls.txt?then=setup.exe"),
        elsewhere.FileAddress("fb-urls.txt"), asLocalhost,
        "ftp://127.0.0.1/fb-urls.txt"};
    for (const char* name : {"/tilevista.deb", "/setup.exe", "/fb-urls.txt.sh", "/fb-urls.txt"})
        for (FakeUpdateServer* s : {&server, &elsewhere})
            s->SetFile(name, {"https://from" + QString(name).remove('/') + ".example/"});

    for (const bool withList : {false, true}) {
        SCOPED_TRACE(withList ? "with the list last" : "without the list");
        server.Announce(
            "2.0", "new",
            withList ? refused + QStringList{server.FileAddress("fb-urls.txt")} : refused);
        RecordingBrowser browser;
        Checking checking(server.DataServerAddress(), true);
        const qsizetype before = server.RequestedPaths().size();
        ASSERT_TRUE(checking.RunToEnd(true));
        EXPECT_EQ(server.RequestedPaths().mid(before),
                  withList ? QStringList({"/fb-update.inf", "/fb-urls.txt"})
                           : QStringList{"/fb-update.inf"});
        EXPECT_EQ(browser.pages,
                  withList ? QStringList{"https://fromfb-urls.txt.example/"} : QStringList());
    }
    EXPECT_TRUE(elsewhere.RequestedPaths().isEmpty());
}

// A manual check asked for while a silent one runs makes that one manual; no second request.
TEST(UpdateCheck, AManualCheckAskedForMeanwhileMakesTheRunningOneManual) {
    for (const bool manualFirst : {false, true}) {
        SCOPED_TRACE(manualFirst ? "manual, then silent" : "silent, then manual");
        FakeUpdateServer server;
        server.AnswerInformation({.status = 404, .delayMs = 500});
        Checking checking(server.DataServerAddress());
        checking.check.Start(manualFirst);
        ASSERT_TRUE(checking.RunToEnd(!manualFirst));
        EXPECT_EQ(checking.Seen(), QStringList{Said(UserNotice::Kind::Error, NoInformation)});
        EXPECT_EQ(server.RequestedPaths().size(), 1);
    }
}

// The updater's events come in their order: the question first, then the list's start and end,
// then the end of the upgrade; a refused file raises none.
TEST(ProductUpdater, RaisesItsEventsInOrder) {
    FakeUpdateServer server;
    server.Announce("2.0", "new",
                    {server.FileAddress("setup.exe"), server.FileAddress("fb-urls.txt")});
    server.SetFile("/fb-urls.txt", {"https://download.example/"});
    ProductUpdater updater({.informationAddress = QUrl(server.FileAddress("fb-update.inf")),
                            .dataServer = QUrl(server.DataServerAddress()),
                            .currentVersion = ThisVersion,
                            .userAgent = {}});
    QStringList events;
    QObject::connect(&updater, &ProductUpdater::beginUpgrade, [&](const QString& message) {
        events << "begin " + message;
        updater.ContinueUpgrade(true);
    });
    QObject::connect(&updater, &ProductUpdater::fileStart,
                     [&](const QUrl& address) { events << "start " + address.fileName(); });
    QObject::connect(&updater, &ProductUpdater::fileDone,
                     [&](const QUrl& address, const QByteArray& contents) {
                         events << "done " + address.fileName() + " " + contents;
                     });
    QObject::connect(&updater, &ProductUpdater::endUpgrade, [&] { events << "end"; });
    ASSERT_TRUE(updater.Start());
    EXPECT_FALSE(updater.Start()) << "one check at a time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updater.Running(); }, 10000));
    EXPECT_EQ(events, QStringList({"begin new", "start fb-urls.txt",
                                   "done fb-urls.txt https://download.example/", "end"}));
}

struct StartCase {
    std::string name;
    QStringList arguments;
    std::optional<bool> autoUpdate;
    bool checks;
};

class TheStart : public ::testing::TestWithParam<StartCase> {};

// The start-up step queues the silent check in the normal run mode unless General\AutoUpdate is
// off; the screensaver and the configure start never check.
TEST_P(TheStart, QueuesTheSilentCheckInTheNormalRunModeOnly) {
    const StartCase& c = GetParam();
    TempProfile profile;
    FakeUpdateServer server;
    server.AnswerInformation({.status = 404});
    const ScopedEnvironment dataServer("TILEVISTA_PRODUCT_DATA_SERVER",
                                       server.DataServerAddress().toUtf8());
    TDM dm(c.arguments);
    QStringList notices;
    dm.SetNoticeSink([&notices](const UserNotice& notice) { notices << notice.text; });
    if (c.autoUpdate) dm.Settings().WriteBool("General", "AutoUpdate", *c.autoUpdate);
    dm.StartUp();
    if (c.checks) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !server.RequestedPaths().isEmpty(); }, 5000));
    } else {
        QTest::qWait(1500);
        EXPECT_TRUE(server.RequestedPaths().isEmpty());
    }
    QTest::qWait(100);
    EXPECT_TRUE(notices.isEmpty()) << "a silent check says nothing";
}

INSTANTIATE_TEST_SUITE_P(RunModes, TheStart,
                         ::testing::Values(StartCase{"NormalByDefault", {}, {}, true},
                                           StartCase{"AtLogon", {"/L"}, true, true},
                                           StartCase{"AutoUpdateOff", {"/L"}, false, false},
                                           StartCase{"ScreenSaver", {"/S"}, true, false},
                                           StartCase{"Configure", {"/C"}, true, false}),
                         RowName());

}  // namespace

#include "UpdateCheckTest.moc"
