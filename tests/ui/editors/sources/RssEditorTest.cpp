// The feed editor over a fake feed on the loopback: Check on a worker answers with a box,
// sends the basic credentials, and a stalled feed fails within the time-out while the window
// repaints; the password shows as bullets, is stored as typed, never logged, and the settings
// files stay the owner's alone; the clipboard's address and an unusable address.
#include "TFormSettingsDataSourcesRSS.h"

#include "FakeWebService.h"
#include "QtPrinters.h"
#include "SourceEditorTesting.h"
#include "TestStore.h"

#include <QCheckBox>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <sys/stat.h>

namespace {

const QString Source = QStringLiteral("{RSS}");
// A minimal RSS 2.0 feed with a single item.
const QByteArray Feed =
    "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>"
    "<item><title>One</title><link>http://news.example/1</link></item></channel></rss>";
const QString User = QStringLiteral("reader");
// A distinctive password, so a log search for it cannot match by chance.
const QString Password = QStringLiteral("s3cret-feed-pass");

// A function-local static, because the handler installed below is a capture-less lambda turned
// into a plain function pointer and can reach no member.
QStringList& LoggedMessages() {
    static QStringList messages;
    return messages;
}

// Every message the program logs while it lives.
struct LogCapture {
    // Clears messages from earlier tests and keeps the previous handler for restoring on
    // destruction; declared before Program, it also outlives Program's shutdown messages.
    LogCapture() {
        LoggedMessages().clear();
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                             const QString& text) { LoggedMessages() << text; });
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    QtMessageHandler previous;
};

// Counts paint events, so a test can tell that the window repaints while a check runs on a worker.
class RssEditor : public TFormSettingsDataSourcesRSS {
public:
    using TFormSettingsDataSourcesRSS::TFormSettingsDataSourcesRSS;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        TFormSettingsDataSourcesRSS::paintEvent(event);
    }
};

struct Editor {
    explicit Editor(TDM& dm) : window(dm, Source) {
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        url = Child<QLineEdit>(window, "EditUrl");
        username = Child<QLineEdit>(window, "EditUsername");
        password = Child<QLineEdit>(window, "EditPassword");
        check = Child<QPushButton>(window, "ButtonCheck");
    }
    // Selecting all before typing makes the typed text replace whatever the box held, including an
    // address taken from the clipboard.
    void Type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    RssEditor window;
    QLineEdit* url = nullptr;
    QLineEdit* username = nullptr;
    QLineEdit* password = nullptr;
    QPushButton* check = nullptr;
};

// Copies the icon and text of a shown box so that they outlive it.
struct Box {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
};

// The box that the check shows, closed with Enter; none when it does not come within bound.
std::optional<Box> NextBox(int boundMs) {
    // The handler records the box and closes it with Enter; the wait ends on the first box or
    // after boundMs, and watching is local, living only for this call.
    std::optional<Box> seen;
    QObject watching;
    WhenModal<QMessageBox>(
        [&seen](QMessageBox& box) {
            seen = Box{box.icon(), box.text()};
            QTest::keyClick(&box, Qt::Key_Return);
        },
        &watching);
    // Not there in time: the caller sees no box.
    (void)QTest::qWaitFor([&seen] { return seen.has_value(); }, boundMs);
    return seen;
}

QString ModeOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) return "missing";
    // The mask keeps the owner, group and other permission bits and drops the file type; base 8
    // turns 0600 (384) into "600".
    return QString::number(status.st_mode & 0777, 8);
}

}  // namespace

TEST(RssEditor, CheckSendsTheCredentialsAndSaysTheAddressAnswersWithAFeed) {
    LogCapture log;
    Program program;
    FakeWebService web;
    // The fake answers with the feed only when given these basic credentials, so the wrong
    // password first brings the Critical box.
    web.Answer("/feed", {.body = Feed, .user = User, .password = Password});
    Editor editor(*program.dm);
    editor.Type(editor.url, web.Address("/feed"));
    editor.Type(editor.username, User);
    editor.Type(editor.password, "wrong");

    editor.check->click();
    // The answer comes from a worker, so the test waits up to 10 s for the box.
    std::optional<Box> box = NextBox(10000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_TRUE(box->text.startsWith(
        "The address does not answer with a feed: RSS (0.9x, 1.0 or 2.0) or Atom."));

    editor.Type(editor.password, Password);
    editor.check->click();
    box = NextBox(10000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->icon, QMessageBox::Information);
    EXPECT_EQ(box->text, "The address answers with a feed.");
    // Basic authentication: the base64 of "user:password" encoded as UTF-8.
    EXPECT_EQ(web.Requests().last().Header("Authorization"),
              "Basic " + (User + ":" + Password).toUtf8().toBase64());
    // Escape closes the editor; the address and credentials are then read back from the store.
    QTest::keyClick(&editor.window, Qt::Key_Escape);

    TSafeRegistry key = TestStore::Write("DataSources\\" + Source);
    EXPECT_EQ(key.RString("url"), web.Address("/feed"));
    EXPECT_EQ(key.RString("username"), User);
    EXPECT_EQ(key.RString("password"), Password);
    for (const QString& message : LoggedMessages())
        EXPECT_FALSE(message.contains(Password)) << message.toStdString();
}

// A feed that never answers fails within the time-out, and the window repaints meanwhile; Cancel
// ends the check at once without a box.
TEST(RssEditor, AStalledFeedFailsWithinTheTimeOutWhileTheWindowRepaints) {
    Program program;
    FakeWebService web;
    // The fake holds its answer for 60 s, far beyond the 1.5 s time-out, so only the time-out can
    // end this check.
    web.Answer("/stalled", {.body = Feed, .delayMs = 60000});
    Editor editor(*program.dm);
    editor.window.SetBusyTimeout(std::chrono::milliseconds(1500));
    editor.Type(editor.url, web.Address("/stalled"));

    QElapsedTimer clock;
    clock.start();
    editor.check->click();
    // The indicator is found right after the click, so it is shown at once.
    auto* indicator = editor.window.findChild<QProgressDialog*>("BusyIndicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->isVisible());
    const int paintsBefore = editor.window.paints;
    // Five updates 40 ms apart must raise the paint count, which shows that the event loop runs
    // while the request waits.
    for (int i = 0; i < 5; ++i) {
        editor.window.update();
        QTest::qWait(40);
    }
    EXPECT_GT(editor.window.paints, paintsBefore);
    const std::optional<Box> box = NextBox(10000);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    // Slightly under the 1500 ms time-out, to allow for timer slack; the upper bound shows that
    // the check does not wait for the stalled answer.
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 5000);

    // The long time-out leaves Cancel as the only way to end this check; waiting for the second
    // request to reach the fake makes Escape cancel a request already running.
    editor.window.SetBusyTimeout(std::chrono::milliseconds(30000));
    editor.check->click();
    indicator = editor.window.findChild<QProgressDialog*>("BusyIndicator");
    ASSERT_NE(indicator, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return web.Requests().size() == 2; }, 5000));
    QTest::keyClick(indicator, Qt::Key_Escape);
    // Cancel shows no box within 500 ms and leaves the editor open.
    EXPECT_FALSE(NextBox(500).has_value());
    EXPECT_TRUE(editor.window.isVisible());
}

TEST(RssEditor, ThePasswordShowsAsBulletsIsStoredAsTypedAndTheSettingsStayTheOwners) {
    Program program;
    Editor editor(*program.dm);
    editor.Type(editor.password, Password);
    EXPECT_EQ(editor.password->echoMode(), QLineEdit::Password);
    EXPECT_NE(editor.password->displayText(), Password);
    // Masking keeps the length but replaces every character, so none of the password's s
    // characters appears.
    EXPECT_EQ(editor.password->displayText().size(), Password.size());
    EXPECT_FALSE(editor.password->displayText().contains('s'));
    // Show password reveals the text, and a second click masks it again.
    Child<QCheckBox>(editor.window, "CheckBoxShowPassword")->click();
    EXPECT_EQ(editor.password->displayText(), Password);
    Child<QCheckBox>(editor.window, "CheckBoxShowPassword")->click();
    EXPECT_NE(editor.password->displayText(), Password);

    EXPECT_EQ(TestStore::Write("DataSources\\" + Source).RString("password"), Password);
    const QString database = program.profile.SettingsDatabase();
    // The settings database and its -wal and -shm files, where present, must be readable and
    // writable by the owner only.
    EXPECT_EQ(ModeOf(database), "600");
    for (const QString& journal : {database + "-wal", database + "-shm"})
        if (QFileInfo::exists(journal)) {
            EXPECT_EQ(ModeOf(journal), "600") << journal.toStdString();
        }
}

TEST(RssEditor, ANewSourceTakesTheClipboardsAddressAndAStoredOneKeepsItsOwn) {
    Program program;
    // A new source takes the clipboard's address with the spaces and the newline trimmed, and
    // Escape stores it.
    QGuiApplication::clipboard()->setText("  https://news.example/feed.xml\n");
    {
        Editor editor(*program.dm);
        EXPECT_EQ(editor.url->text(), "https://news.example/feed.xml");
        QTest::keyClick(&editor.window, Qt::Key_Escape);
    }
    EXPECT_EQ(TestStore::Write("DataSources\\" + Source).RString("url"),
              "https://news.example/feed.xml");
    // Once an address is stored, a different one on the clipboard is ignored.
    QGuiApplication::clipboard()->setText("http://other.example/rss");
    {
        Editor editor(*program.dm);
        EXPECT_EQ(editor.url->text(), "https://news.example/feed.xml");
    }
    // With the stored address cleared, clipboard text that is not an address leaves the box empty.
    TestStore::Write("DataSources\\" + Source, {{"url", ""}});
    QGuiApplication::clipboard()->setText("not an address");
    Editor editor(*program.dm);
    EXPECT_EQ(editor.url->text(), "");
}

TEST(RssEditor, AnAddressTheFeedCannotBeFetchedFromIsFlaggedBesideItsBox) {
    Program program;
    QGuiApplication::clipboard()->clear();
    Editor editor(*program.dm);
    auto* problem = Child<QLabel>(editor.window, "LabelUrlProblem");
    const struct {
        QString typed;
        bool flagged;
    } cases[] = {{"", false},
                 {"news.example/feed", true},
                 {"http://news.example/feed", false},
                 {"file:///etc/passwd", true},
                 {"   ", false},
                 {"www.news.example", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        editor.url->setFocus();
        editor.url->selectAll();
        // Select all and then Delete empties the box before each case is typed.
        QTest::keyClick(editor.url, Qt::Key_Delete);
        QTest::keyClicks(editor.url, c.typed);
        EXPECT_EQ(problem->isVisible(), c.flagged);
    }
}
