// The computer photos editor driven by keys and mouse: folders added through the folder picker
// and its question, reordered with Ctrl+Up and by dragging (below the last entry: the end),
// ticked off, and removed after a question that names the folder.
#include "TFormSettingsDataSourcesComputerPhotos.h"

#include "QtPrinters.h"
#include "SourceEditorTesting.h"
#include "TestStore.h"

#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Source is the name the editor opens, and SourceKey is its key in the store, under which each
// folder has a subkey named by its id.
const QString Source = QStringLiteral("{PC}");
const QString SourceKey = QStringLiteral("DataSources\\{PC}");

// Splits the stored comma-separated folder ids, skipping empty pieces, so an absent or empty value
// gives an empty list rather than one empty id.
QStringList Order() {
    return TestStore::Write(SourceKey).StringOr("directoriesOrder").split(',', Qt::SkipEmptyParts);
}

QString DirectoryOf(const QString& id) {
    return TestStore::Write(SourceKey + "\\" + id).StringOr("directory");
}

// Maps the stored order to folder paths, so checks compare what the editor wrote rather than what
// the list shows.
QStringList Directories() {
    QStringList directories;
    for (const QString& id : Order()) directories << DirectoryOf(id);
    return directories;
}

// Opens the window on the source and makes it active, so that key clicks reach it, then finds the
// folder list by its object name; the window is a member and closes with the Editor at the end of
// a test.
struct Editor {
    Editor(TDM& dm) : window(dm, Source) {
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        list = Child<QListWidget>(window, "CheckListBoxDirectories");
    }
    TFormSettingsDataSourcesComputerPhotos window;
    QListWidget* list = nullptr;
};

// Picks the folder in the folder picker and answers its question with the key.
void PickFolder(const QString& directory, int answerKey, QString* question) {
    // The question handler is set up from inside the picker handler, after the picker has shown
    // and before it is accepted, because the subfolder question only follows the accepted picker.
    WhenModal<QFileDialog>([=](QFileDialog& picker) {
        WhenModal<QMessageBox>([=](QMessageBox& box) {
            *question = box.text();
            QTest::keyClick(&box, Qt::Key(answerKey));
        });
        // Moves the picker to the folder and accepts it, so no path has to be typed.
        picker.setDirectory(directory);
        QMetaObject::invokeMethod(&picker, "accept");
    });
}

}  // namespace

TEST(ComputerPhotosEditor, TwoFoldersAddedThenTheSecondMovedUpWithCtrlUp) {
    Program program;
    QTemporaryDir photos;
    const QString first = photos.path() + "/first", second = photos.path() + "/second";
    QDir().mkpath(first);
    QDir().mkpath(second);
    // Seeds the last used folder so that the first click can check where the picker starts.
    TestStore::Write("General", {{"LastImageDir", photos.path()}});
    Editor editor(*program.dm);
    auto* add = Child<QPushButton>(editor.window, "ButtonDirectoryAdd");

    QString question;
    QString startedIn;
    // The first click only records where the picker starts and then rejects it; the empty order
    // checked next shows that a rejected picker adds nothing.
    WhenModal<QFileDialog>([&startedIn](QFileDialog& picker) {
        startedIn = picker.directory().absolutePath();
        picker.reject();
    });
    add->click();
    EXPECT_EQ(startedIn, photos.path());
    EXPECT_TRUE(Order().isEmpty());

    // Y keeps the subfolders of the first folder; N drops those of the second, which is then
    // stored with includeSubDirectories off and listed with the "(without its subfolders)" suffix.
    PickFolder(first, Qt::Key_Y, &question);
    add->click();
    EXPECT_EQ(question, "Show the photos of its subfolders too?");
    PickFolder(second, Qt::Key_N, &question);
    add->click();
    EXPECT_EQ(Directories(), (QStringList{first, second}));
    // Each default given to RBool is the opposite of the expected value, so a value that was never
    // written fails the check.
    EXPECT_TRUE(TestStore::Write(SourceKey + "\\" + Order()[0]).RBool("includeSubDirectories", 0));
    EXPECT_FALSE(TestStore::Write(SourceKey + "\\" + Order()[1]).RBool("includeSubDirectories", 1));
    // The last used folder now follows the most recent pick, second.
    EXPECT_EQ(TestStore::Write("General").RString("LastImageDir"), second);
    EXPECT_EQ(editor.list->item(1)->text(), second + " (without its subfolders)");

    // Ctrl+Up acts on the current entry of the focused list, so both focus and a current row are
    // set first.
    editor.list->setFocus();
    editor.list->setCurrentRow(1);
    // Ctrl+Up swaps the current entry with the one above it, writes the new order at once and
    // keeps the moved entry current: row 1 becomes row 0.
    QTest::keyClick(editor.list, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Directories(), (QStringList{second, first}));
    EXPECT_EQ(editor.list->currentRow(), 0);
    EXPECT_TRUE(editor.list->item(0)->text().startsWith(second));
    QTest::keyClick(editor.list, Qt::Key_Up, Qt::ControlModifier);  // already at the top
    EXPECT_EQ(Directories(), (QStringList{second, first}));
    // Ctrl+Down on row 0 moves the entry back, restoring first, second.
    QTest::keyClick(editor.list, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Directories(), (QStringList{first, second}));
}

TEST(ComputerPhotosEditor, UntickingAFolderStoresItOffAndAMissingOneIsFlagged) {
    Program program;
    QTemporaryDir photos;
    TestStore::AddPhotoFolder(Source, "{A}", photos.path(), true);
    // This path does not exist, so {B} gets an icon and the "not found" text, while the existing
    // {A} has no icon.
    TestStore::AddPhotoFolder(Source, "{B}", photos.path() + "/moved away", true);
    Editor editor(*program.dm);
    ASSERT_EQ(editor.list->count(), 2);
    EXPECT_TRUE(editor.list->item(0)->icon().isNull());
    EXPECT_FALSE(editor.list->item(1)->icon().isNull());
    EXPECT_TRUE(editor.list->item(1)->text().endsWith("not found on this computer"));

    editor.list->setFocus();
    editor.list->setCurrentRow(0);
    // Space toggles the tick on the current entry, and each toggle is stored at once as enabled 0
    // or 1; the default of -1 tells an absent value apart.
    QTest::keyClick(editor.list, Qt::Key_Space);
    EXPECT_EQ(editor.list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(TestStore::Write(SourceKey + "\\{A}").RInteger("enabled", -1), 0);
    QTest::keyClick(editor.list, Qt::Key_Space);
    EXPECT_EQ(TestStore::Write(SourceKey + "\\{A}").RInteger("enabled", -1), 1);
}

// Dragging moves the pressed entry to the entry under the drop point, or to the end below the
// last entry; a drag that starts below the last entry, or ends outside the list, moves nothing.
TEST(ComputerPhotosEditor, DraggingAFolderMovesItWhereItIsDropped) {
    Program program;
    // All three folders share one path, so only their ids tell them apart in the stored order.
    for (const char* id : {"{A}", "{B}", "{C}"}) TestStore::AddPhotoFolder(Source, id, "/p", true);
    Editor editor(*program.dm);
    QWidget* viewport = editor.list->viewport();
    const auto centre = [&](int row) {
        return editor.list->visualItemRect(editor.list->item(row)).center();
    };
    // Three item heights below the centre of the last entry is empty space; the assert keeps that
    // point inside the viewport, because a point outside it would count as a drop outside the
    // list.
    const QPoint belowLast =
        centre(2) + QPoint(0, 3 * editor.list->visualItemRect(editor.list->item(2)).height());
    ASSERT_LT(belowLast.y(), viewport->height());
    // Mouse events go to the viewport, where the entries are drawn and hit-tested; a short first
    // move starts the drag before the pointer jumps to the drop point.
    const auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(0, 10));
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    };
    // {A} dropped below the last entry goes to the end: A,B,C becomes B,C,A.
    drag(centre(0), belowLast);
    EXPECT_EQ(Order(), (QStringList{"{B}", "{C}", "{A}"}));
    // The last entry, {A}, dropped on the first entry takes row 0: B,C,A becomes A,B,C.
    drag(centre(2), centre(0));
    EXPECT_EQ(Order(), (QStringList{"{A}", "{B}", "{C}"}));
    // A drag that starts on empty space presses no entry, and the next one is released to the
    // right of the viewport; the check that follows shows that neither changes the order.
    drag(belowLast, centre(0));
    drag(centre(0), QPoint(viewport->width() + 40, centre(1).y()));
    EXPECT_EQ(Order(), (QStringList{"{A}", "{B}", "{C}"}));
    EXPECT_EQ(editor.list->item(0)->checkState(), Qt::Checked);
}

TEST(ComputerPhotosEditor, RemoveAsksNamingTheFolderAndNoKeepsIt) {
    Program program;
    QTemporaryDir photos;
    TestStore::AddPhotoFolder(Source, "{A}", photos.path(), false);
    TestStore::AddPhotoFolder(Source, "{B}", "/elsewhere", true);
    Editor editor(*program.dm);
    editor.list->setCurrentRow(0);
    auto* remove = Child<QPushButton>(editor.window, "ButtonDirectoryRemove");
    // N and Escape both keep the folder and Y removes it; each time the question ends with a blank
    // line and the folder's list text.
    for (const int key : {Qt::Key_N, Qt::Key_Escape, Qt::Key_Y}) {
        QString question;
        WhenModal<QMessageBox>([&question, key](QMessageBox& box) {
            question = box.text();
            QTest::keyClick(&box, Qt::Key(key));
        });
        remove->click();
        EXPECT_TRUE(question.endsWith("\r\n\r\n" + photos.path() + " (without its subfolders)"))
            << question.toStdString();
        EXPECT_EQ(Order(), key == Qt::Key_Y ? QStringList{"{B}"} : QStringList({"{A}", "{B}"}));
    }
    // Removing the folder deletes its subkey from the store but leaves the folder on disk.
    EXPECT_FALSE(TestStore::KeyExists(SourceKey + "\\{A}"));
    EXPECT_TRUE(QDir(photos.path()).exists());
    EXPECT_EQ(editor.list->count(), 1);
}
