// Every page of the settings window on a 1366x768 screen (and, run again with QT_SCALE_FACTOR=2,
// on a screen of twice that at 200 %): the window fits with its title bar, and no caption of a
// label, button or check box is cut, and every control has an accessible name and a mnemonic. Each
// page's picture is kept in the folder that TILEVISTA_SCREENSHOTS names, when it is set.
#include "TFormSettings.h"

#include "QtPrinters.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "WindowCaptions.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const bool EngineReady = [] {
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    return true;
}();

// What a window manager adds around the window: the title bar and the borders.
constexpr int TitleBarPx = 40;
constexpr int BorderPx = 8;

}  // namespace

TEST(SettingsLayout, EveryPageFitsTheScreenAndShowsEveryCaptionWhole) {
    TempProfile profile;
    TestStore::AddFrame(OutputMode::DesktopBackground, "{D}", true, {"{S1}"});
    TestStore::Write("DesktopBackground\\Frames\\{D}",
                     {{"left", 10}, {"top", 20}, {"width", 400}, {"height", 300}});
    TestStore::AddSubFrame("{S1}", true, 1);
    TestStore::Write("Twitter\\Accounts\\77", {{"screen_name", "bea"}});
    TestStore::AddDataSource("{rss}", RssSource, {{"notes", "news"}});
    TDM dm({});
    TFormSettings window(dm);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(window.width() + 2 * BorderPx, screen.width());
    EXPECT_LE(window.height() + TitleBarPx + BorderPx, screen.height());

    const QString shots = qEnvironmentVariable("TILEVISTA_SCREENSHOTS");
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    const struct {
        int page;
        const char* inner;
        int innerPage;
    } pages[] = {{0, nullptr, 0},
                 {1, "PageControlDesktopBackground", 0},
                 {1, "PageControlDesktopBackground", 1},
                 {2, "PageControlScreenSaver", 0},
                 {2, "PageControlScreenSaver", 1},
                 {3, nullptr, 0},
                 {4, nullptr, 0}};
    for (const auto& p : pages) {
        window.PageControlMaster()->setCurrentIndex(p.page);
        if (p.inner) window.findChild<QTabWidget*>(p.inner)->setCurrentIndex(p.innerPage);
        QTest::qWait(50);
        const QString name =
            QStringLiteral("settings-%1-%2-at-%3").arg(p.page).arg(p.innerPage).arg(scale);
        SCOPED_TRACE(name.toStdString());
        const QImage picture = window.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            picture.save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
        EXPECT_EQ(CutCaptions(&window), QStringList());
        EXPECT_EQ(UnnamedControls(&window), QStringList());
    }
}
