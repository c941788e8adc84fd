// The Pinterest boards editor over a fake Pinterest page on the loopback: Add reads the board's
// page on a worker and lists the board and its pinner when each is new; an address that names
// nothing is reported; paths move with Ctrl+Up/Down and are removed after a question naming them.
#include "TFormSettingsDataSourcesPinterestRSS.h"

#include "FakeWebService.h"
#include "QtPrinters.h"
#include "SourceEditorTesting.h"
#include "TestStore.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

namespace {

const QString Source = QStringLiteral("{PIN}");

// A minimal board page carrying only the page type, the board address and its pinner's address;
// from these the editor takes the paths anna/cats and anna.
const QByteArray BoardPage =
    "<html><head><meta property=\"og:type\" content=\"pinterestapp:pinboard\">"
    "<meta property=\"og:url\" content=\"http://pinterest.com/anna/cats/\">"
    "<meta property=\"pinterestapp:pinner\" content=\"http://pinterest.com/anna/\">"
    "</head><body></body></html>";

// The comma-separated paths as the editor stored them, empty when there are none.
QString StoredPaths() {
    return TestStore::Write("DataSources\\" + Source).StringOr("pathsOrder");
}

// The row texts in list order, for comparison with the stored paths.
QStringList Entries(const QListWidget& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i) entries << list.item(i)->text();
    return entries;
}

struct Editor {
    explicit Editor(TDM& dm) : window(dm, Source) {
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        url = Child<QLineEdit>(window, "EditUrl");
        add = Child<QPushButton>(window, "ButtonAdd");
        paths = Child<QListWidget>(window, "ListBoxDataPinterestPathList");
    }
    // Types the address, presses Add and waits until the lookup has ended.
    void Add(const QString& address) {
        url->setFocus();
        url->selectAll();
        QTest::keyClicks(url, address);
        add->click();
        // The lookup runs on a worker behind the child named BusyIndicator, whose disappearance
        // marks its end; the wait is bounded at 10 s.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return !window.findChild<QProgressDialog*>("BusyIndicator"); }, 10000));
    }
    TFormSettingsDataSourcesPinterestRSS window;
    QLineEdit* url = nullptr;
    QPushButton* add = nullptr;
    QListWidget* paths = nullptr;
};

}  // namespace

TEST(PinterestEditor, ABoardAddsTwoPathsWhenBothAreNewAndOneWhenThePinnerIsListed) {
    // With nothing stored, the board is added and then its pinner; with the pinner already listed,
    // only the board is appended after it; with both listed, nothing changes.
    const struct {
        QString stored;
        QStringList after;
    } cases[] = {{"", {"anna/cats", "anna"}},
                 {"anna", {"anna", "anna/cats"}},
                 {"anna/cats,anna", {"anna/cats", "anna"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        Program program;
        FakeWebService web;
        // The fake answers the board's path on the loopback, and the editor is given the fake's
        // address, so no outside site is reached.
        web.Answer("/anna/cats/", {.body = BoardPage});
        TestStore::AddDataSource(Source, PinterestSource, {{"pathsOrder", c.stored}});
        Editor editor(*program.dm);
        editor.Add(web.Address("/anna/cats/"));
        EXPECT_EQ(StoredPaths(), c.after.join(','));
        EXPECT_EQ(Entries(*editor.paths), c.after);
        // Each Add makes exactly one request, and that request carries a User-Agent header.
        EXPECT_EQ(web.Requests().size(), 1);
        EXPECT_FALSE(web.Requests().last().Header("User-Agent").isEmpty());
    }
}

TEST(PinterestEditor, AnAddressThatNamesNothingIsReportedAndAddsNothing) {
    Program program;
    FakeWebService web;
    web.Answer("/gone", {.status = 404, .body = "gone"});
    TestStore::AddDataSource(Source, PinterestSource, {{"pathsOrder", "bob"}});
    Editor editor(*program.dm);
    // A 404 answer and an address without a scheme both lead to the same report and leave the
    // stored bob untouched.
    for (const QString& address : {web.Address("/gone"), QString("pinterest.com/anna")}) {
        SCOPED_TRACE(address.toStdString());
        QString shown;
        QObject watching;
        WhenModal<QMessageBox>(
            [&shown](QMessageBox& box) {
                shown = box.text();
                QTest::keyClick(&box, Qt::Key_Return);
            },
            &watching);
        editor.Add(address);
        // The report can come after Add has returned, so the test waits up to 5 s for it.
        EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, 5000));
        EXPECT_EQ(shown, "No Pinterest pin, board or profile could be read at this address.");
        EXPECT_EQ(StoredPaths(), "bob");
    }
}

TEST(PinterestEditor, TheAddressBoxPromptsAndTakesTheClipboardsAddress) {
    Program program;
    // Clipboard text that is not an address leaves the box empty, showing its placeholder; the
    // first editor is destroyed at the end of the block, before the clipboard changes.
    QGuiApplication::clipboard()->setText("clipboard text");
    {
        Editor editor(*program.dm);
        EXPECT_EQ(editor.url->text(), "");
        EXPECT_EQ(editor.url->placeholderText(),
                  "Copy the address from your browser and paste it here");
    }
    QGuiApplication::clipboard()->setText("https://pinterest.com/anna/cats/");
    Editor editor(*program.dm);
    // A new editor fills the box from an address on the clipboard.
    EXPECT_EQ(editor.url->text(), "https://pinterest.com/anna/cats/");
    EXPECT_EQ(StoredPaths(), "");  // nothing is stored from the box itself
}

TEST(PinterestEditor, PathsMoveWithCtrlUpAndDownAndGoAfterAQuestionNamingThem) {
    Program program;
    TestStore::AddDataSource(Source, PinterestSource, {{"pathsOrder", "a,b/x,c"}});
    Editor editor(*program.dm);
    editor.paths->setFocus();
    editor.paths->setCurrentRow(2);
    // Each Ctrl+Up moves c one row up and stores the order at once: a,b/x,c becomes a,c,b/x and
    // then c,a,b/x, and c stays current.
    QTest::keyClick(editor.paths, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(StoredPaths(), "a,c,b/x");
    QTest::keyClick(editor.paths, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(StoredPaths(), "c,a,b/x");
    EXPECT_EQ(editor.paths->currentItem()->text(), "c");
    editor.paths->setCurrentRow(1);
    // Ctrl+Down on row 1, which holds a, moves it below b/x.
    QTest::keyClick(editor.paths, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(StoredPaths(), "c,b/x,a");
    EXPECT_EQ(Entries(*editor.paths), (QStringList{"c", "b/x", "a"}));

    editor.paths->setCurrentRow(1);
    // Row 1 holds b/x; N keeps it and Y removes it, and both times the question names the path in
    // quotes.
    for (const int key : {Qt::Key_N, Qt::Key_Y}) {
        QString question;
        WhenModal<QMessageBox>([&question, key](QMessageBox& box) {
            question = box.text();
            QTest::keyClick(&box, Qt::Key(key));
        });
        Child<QPushButton>(editor.window, "ButtonRemove")->click();
        EXPECT_EQ(question, "Remove \"b/x\" from the list?");
    }
    EXPECT_EQ(StoredPaths(), "c,a");
    EXPECT_EQ(Entries(*editor.paths), (QStringList{"c", "a"}));

    Child<QAbstractButton>(editor.window, "RadioButtonOrderByDate")->click();
    // The default of -1 shows whether the click wrote orderBy at all.
    EXPECT_EQ(TestStore::Write("DataSources\\" + Source).RInteger("orderBy", -1), 1);
}
