// Each editor of computer photos, RSS feeds, Evernote notes and Pinterest boards as the settings
// window opens it through the routes: a new source closed with Esc holds its type and nothing
// else, and a stored source shows every stored value and is left exactly as it was.
#include "QtPrinters.h"
#include "SourceEditorTesting.h"
#include "TFormSettingsDataSource.h"
#include "TestStore.h"
#include "WindowRoutes.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMessageBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The four types both tests cover; the Esc test walks them in this order and names each round by
// the type's number.
const DataSourceType Types[] = {ComputerPhotosSource, RssSource, EvernoteSource, PinterestSource};

// Renders each row as "[x] text" when checked and "[ ] text" otherwise, in the list's own order,
// so one comparison catches both the text and the check state of every row; an empty list gives an
// empty list.
QStringList Entries(const QListWidget& list) {
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << QString("%1 %2").arg(list.item(i)->checkState() == Qt::Checked ? "[x]" : "[ ]",
                                        list.item(i)->text());
    return entries;
}

}  // namespace

// A new source that can fetch nothing yet asks before it closes; answered Yes, it stays with its
// type and the values its editor showed.
TEST(SourceEditorRoutes, ANewSourceClosedWithEscHoldsItsTypeAndTheValuesItShowed) {
    // Values each editor is expected to have written beyond checkInterval and type; RSS and
    // Evernote add none, and the expected text places these between the two so the key is compared
    // whole.
    const QMap<DataSourceType, QString> shown = {
        {ComputerPhotosSource,
         "\"orderByDate\"=dword:1\n\"orderByList\"=dword:0\n\"orderRandom\"=dword:0\n"},
        {RssSource, ""},
        {EvernoteSource, ""},
        {PinterestSource, "\"orderBy\"=dword:0\n"}};
    for (const DataSourceType type : Types) {
        SCOPED_TRACE(int(type));
        // A new Program, and with it a new throw-away profile, for every type, so the export below
        // holds only the source made in this round.
        Program program;
        QGuiApplication::clipboard()->clear();
        int questions = 0;
        QObject watching;  // ends the watch for a question with this round
        // AddDataSource runs the editor itself and returns only once it closes, so this handler is
        // queued before that call and fires from within the editor's modal loop.
        WhenModal<TFormSettingsDataSource>([&](TFormSettingsDataSource& editor) {
            // The watch for the question starts once the editor is found and before Esc is
            // pressed, so the box that Esc raises is met and answered with Y.
            WhenModal<QMessageBox>(
                [&questions](QMessageBox& box) {
                    ++questions;
                    QTest::keyClick(&box, Qt::Key_Y);
                },
                &watching);
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
        const QString name = AddDataSource(*program.dm, type, nullptr);
        ASSERT_EQ(name.size(), 38);
        // The returned name goes into the expected key path, and 600000 ms is the interval a new
        // source holds before any edit.
        EXPECT_EQ(Exported("DataSources"),
                  QString("[DataSources]\n[DataSources\\%1]\n\"checkInterval\"=dword:600000\n%2"
                          "\"type\"=dword:%3\n")
                      .arg(name, shown.value(type))
                      .arg(int(type)));
        // Evernote's editor closes without asking; each of the other three asks exactly once.
        EXPECT_EQ(questions, type == EvernoteSource ? 0 : 1);
    }
}

TEST(SourceEditorRoutes, AStoredSourceShowsEveryValueAndIsLeftAsItWas) {
    Program program;
    // The clipboard holds another address than the stored one, yet the RSS case expects the stored
    // URL in its field.
    QGuiApplication::clipboard()->setText("http://clipboard.example/feed");
    QTemporaryDir photos;
    // Notes and interval shared by all four sources: 25 × 60000 = 1500000 ms, which the spin box
    // shows as "25" at the end of every expected list.
    const TestStore::Values shared = {{"notes", "mine"}, {"checkInterval", 25 * 60000}};
    TestStore::AddDataSource("{PC}", ComputerPhotosSource, shared).WriteBool("orderByList", true);
    // With orderByList set just above, orderByDate off and orderRandom on, the editor must show
    // both the list choice and the random choice as checked.
    TestStore::Write("DataSources\\{PC}", {{"orderByDate", false}, {"orderRandom", true}});
    // Stored with subfolders and not enabled, so its row is unchecked and reads "(with its
    // subfolders)".
    TestStore::AddPhotoFolder("{PC}", "{F1}", photos.path(), true, false);
    // A path below the temporary folder that is never made: its row is checked, without
    // subfolders, and marked as not found.
    TestStore::AddPhotoFolder("{PC}", "{F2}", photos.path() + "/gone", false);
    TestStore::AddDataSource("{RSS}", RssSource, shared);
    TestStore::Write(
        "DataSources\\{RSS}",
        {{"url", "http://news.example/feed"}, {"username", "ann"}, {"password", "pw"}});
    TestStore::AddDataSource("{EV}", EvernoteSource, shared);
    TestStore::Write("DataSources\\{EV}", {{"username", "bob"}, {"password", "secret"}});
    TestStore::AddDataSource("{PIN}", PinterestSource, shared);
    TestStore::Write("DataSources\\{PIN}", {{"pathsOrder", "anna/cats,anna"}, {"orderBy", 2}});
    // The whole store as text before any editor opens, compared once all four have closed.
    const QString before = Exported("");

    const struct {
        QString name;
        std::function<QStringList(QWidget&)> shown;
        QStringList expected;
    } cases[] = {
        {"{PC}",
         [](QWidget& editor) {
             // Folder rows first, then the two order flags; an unchecked flag gives an empty
             // string, so its place in the list still shows a mismatch.
             return Entries(*Child<QListWidget>(editor, "CheckListBoxDirectories")) +
                    QStringList{
                        Child<QAbstractButton>(editor, "CheckBoxOrderByList")->isChecked() ? "list"
                                                                                           : "",
                        Child<QAbstractButton>(editor, "RadioButtonOrderByRandom")->isChecked()
                            ? "random"
                            : ""};
         },
         {"[ ] " + photos.path() + " (with its subfolders)",
          "[x] " + photos.path() + "/gone (without its subfolders) - not found on this computer",
          "list", "random"}},
        {"{RSS}",
         [](QWidget& editor) {
             return QStringList{Child<QLineEdit>(editor, "EditUrl")->text(),
                                Child<QLineEdit>(editor, "EditUsername")->text(),
                                Child<QLineEdit>(editor, "EditPassword")->text()};
         },
         {"http://news.example/feed", "ann", "pw"}},
        {"{EV}",
         [](QWidget& editor) {
             return QStringList{Child<QLineEdit>(editor, "EditUsername")->text(),
                                Child<QLineEdit>(editor, "EditPassword")->text()};
         },
         {"bob", "secret"}},
        {"{PIN}",
         [](QWidget& editor) {
             // The stored paths show in their stored order, none of them checked.
             return Entries(*Child<QListWidget>(editor, "ListBoxDataPinterestPathList")) +
                    QStringList{
                        Child<QAbstractButton>(editor, "RadioButtonOrderRandom")->isChecked()
                            ? "random"
                            : ""};
         },
         {"[ ] anna/cats", "[ ] anna", "random"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QStringList shown;
        // Reads the controls while the editor is up, then closes it with Esc.
        WhenModal<TFormSettingsDataSource>([&](TFormSettingsDataSource& editor) {
            shown =
                c.shown(editor) + QStringList{Child<QLineEdit>(editor, "EditNotes")->text(),
                                              Child<QSpinBox>(editor, "SpinEditInterval")->text()};
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
        // Returns once the editor has closed, so shown is filled before the check below.
        EditDataSource(*program.dm, c.name, nullptr);
        EXPECT_EQ(shown, c.expected + QStringList({"mine", "25"}));
    }
    // Comparing the whole store, not just the four keys, also catches a value written anywhere
    // else by opening and closing.
    EXPECT_EQ(Exported(""), before);
}
