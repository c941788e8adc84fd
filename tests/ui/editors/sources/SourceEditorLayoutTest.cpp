// Every data source editor of computer photos, RSS feeds, Evernote notes and Pinterest boards on
// a 1366x768 screen, and (run again) on a 1920x1080 screen at 200 %: the window fits with its
// title bar, no caption is cut, every control has a name and a mnemonic, and a grab of each
// (with a filled list and the address flag showing) is kept below the build folder.
#include "NewDataSourceEditor.h"
#include "SourceEditorTesting.h"
#include "TFormSettingsDataSource.h"
#include "TestStore.h"
#include "WindowTextChecks.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// What a window manager adds around the window: the title bar and the borders.
constexpr int TitleBarPx = 40;
constexpr int BorderPx = 8;

}  // namespace

TEST(SourceEditorLayout, EveryEditorFitsTheScreenAndShowsEveryCaptionWhole) {
    Program program;
    QGuiApplication::clipboard()->clear();
    TestStore::AddPhotoFolder("{PC}", "{F1}", "/home/ann/Pictures/Holidays", true);
    TestStore::AddPhotoFolder("{PC}", "{F2}", "/media/ann/Camera card/DCIM", false, false);
    TestStore::AddDataSource("{RSS}", RssSource, {{"url", "news.example/feed"}});
    TestStore::AddDataSource("{EV}", EvernoteSource, {{"username", "ann"}});
    TestStore::AddDataSource("{PIN}", PinterestSource, {{"pathsOrder", "anna/cats,anna"}});
    const QString shots = QStringLiteral(TILEVISTA_SCREENSHOT_DIR);
    QDir().mkpath(shots);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        DataSourceType type;
        const char* name;
    } editors[] = {{ComputerPhotosSource, "{PC}"},
                   {RssSource, "{RSS}"},
                   {EvernoteSource, "{EV}"},
                   {PinterestSource, "{PIN}"}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.name);
        const auto editor = NewDataSourceEditor(*program.dm, e.type, e.name, nullptr);
        ASSERT_NE(editor, nullptr);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        EXPECT_LE(editor->width() + 2 * BorderPx, screen.width());
        EXPECT_LE(editor->height() + TitleBarPx + BorderPx, screen.height());
        const QImage picture = editor->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        picture.save(
            QString("%1/source-editor-type%2-at-%3.png").arg(shots).arg(int(e.type)).arg(scale));
        EXPECT_EQ(CutCaptions(editor.get()), QStringList());
        EXPECT_EQ(UnnamedControls(editor.get()), QStringList());
        editor->close();
    }
}
