// The settings window through its real widgets, offscreen: what opening and closing write, the
// sliders and the frame list driven by keys, the removal questions, the lists of sources and
// accounts, and the product page giving way to its local text.
#include "TFormSettings.h"

#include "AccountsPage.h"
#include "DataSourcesPage.h"
#include "FakeFacebook.h"
#include "FramePlacementView.h"
#include "FramesPanel.h"
#include "PollUntil.h"
#include "ProductPageView.h"
#include "ProductPages.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "StoreSnapshot.h"
#include "TDM.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace {

// The browser engine as it runs here, as root and without a GPU, before the application exists.
const bool EngineReady = [] {
    // Each variable is set only when the run has not set it already, so a value given in the
    // environment wins; the lambda runs once, while this namespace-scope constant is initialised.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    return true;
}();

// Answers the next question box that comes up with a key, and keeps its text.
class BoxAnswer {
public:
    // The timer fires every 20 ms from the event loop, so it sees a box only while that box runs
    // its own nested loop. That is why the tests create a BoxAnswer before the key that opens the
    // box.
    explicit BoxAnswer(int key) {
        QObject::connect(&m_poll, &QTimer::timeout, [this, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No modal message box yet: keep polling.
            if (!box) return;
            // Stopping first means one BoxAnswer answers exactly one box; a second box later is
            // left for another answer.
            m_poll.stop();
            // The text is read before the key, because the key may close the box.
            text = box->text();
            QTest::keyClick(box, Qt::Key(key));
        });
        m_poll.start(20);
    }
    QString text;

private:
    // This is a member, so destroying the BoxAnswer at the end of its block stops the polling even
    // if no box ever appeared.
    QTimer m_poll;
};

// SetUp stores a desktop background frame {D} at (10, 20), 400x300, with subframes {S1} and {S2},
// and a 300x300 screen saver frame {C}. The TDM is created only after these writes.
class SettingsWindowTest : public testing::Test {
protected:
    void SetUp() override {
        TestStore::AddFrame(OutputMode::DesktopBackground, "{D}", true, {"{S1}", "{S2}"});
        TestStore::Write("DesktopBackground\\Frames\\{D}",
                         {{"left", 10}, {"top", 20}, {"width", 400}, {"height", 300}});
        TestStore::AddSubFrame("{S1}", true, 1);
        TestStore::AddSubFrame("{S2}", true, 7);
        TestStore::AddFrame(OutputMode::ScreenSaver, "{C}", true);
        TestStore::Write("ScreenSaver\\Frames\\{C}",
                         {{"left", 0}, {"top", 0}, {"width", 300}, {"height", 300}});
        dm = std::make_unique<TDM>(QStringList());
    }
    // The window was built over *dm, so it is destroyed first. The profile, a member declared
    // before both, outlives them both.
    void TearDown() override {
        window.reset();
        dm.reset();
    }

    // An ASSERT failing inside this helper returns only from the helper, not from the calling
    // test.
    void Open(int page = TFormSettings::General) {
        window = std::make_unique<TFormSettings>(*dm, page);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // The desktop background's frames tab on view, its list with the focus.
    FramesPanel* DesktopFrames() {
        // On the inner tab widget, tab 1 is the frames tab. Frames(0) is taken to be the desktop
        // background's panel, and row 0 holds {D}, the only desktop frame in SetUp.
        window->PageControlMaster()->setCurrentIndex(TFormSettings::DesktopBackground);
        auto* inner = window->findChild<QTabWidget*>("PageControlDesktopBackground");
        inner->setCurrentIndex(1);
        FramesPanel* panel = window->Frames(0);
        panel->List()->setFocus();
        panel->List()->setCurrentRow(0);
        return panel;
    }

    // As a member, the profile exists before SetUp writes to the store.
    TempProfile profile;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormSettings> window;
};

}  // namespace

// The snapshot is taken before the window opens. So the expected list is everything that opening,
// browsing and Esc add together: a 60000 ms default refresh for each mode and a CPU value of 15.
TEST_F(SettingsWindowTest, OpeningBrowsingTheFramesAndEscWriteOnlyWhatOpeningWrites) {
    const auto before = StoreSnapshot();
    Open();
    FramesPanel* panel = DesktopFrames();
    // Moving away from row 0 and back checks that browsing the list leaves the placement view
    // selecting {D} again.
    QTest::keyClick(panel->List(), Qt::Key_Down);
    panel->List()->setCurrentRow(0);
    EXPECT_EQ(panel->View()->Selected(), "{D}");
    window->PageControlMaster()->setCurrentIndex(TFormSettings::Screensaver);
    window->findChild<QTabWidget*>("PageControlScreenSaver")->setCurrentIndex(1);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // Esc hides the window rather than returning at once, so the test polls for up to 2 s.
    EXPECT_TRUE(PollUntil([&] { return !window->isVisible(); }, 2000));
    EXPECT_EQ(StoreChanges(before, StoreSnapshot()),
              QStringList({"+[DesktopBackground]\"refreshInterval\"=dword:60000",
                           "+[General]\"CPU\"=dword:15",
                           "+[ScreenSaver]\"refreshInterval\"=dword:60000"}));
}

// End and Home move each slider to its ends. The values are read back through a fresh
// TSafeRegistry straight after the key, with no waiting. End stores 7200000 ms, which is 7200000 /
// 60000 = 120 minutes; Home stores 60000 ms, which is 1 minute (singular).
TEST_F(SettingsWindowTest, KeysOnTheSlidersWriteAtOnce) {
    Open(TFormSettings::DesktopBackground);
    auto* refresh = window->findChild<QSlider*>("TrackBarDesktopBackgroundRefresh");
    refresh->setFocus();
    QTest::keyClick(refresh, Qt::Key_End);
    TSafeRegistry desktop;
    ASSERT_TRUE(desktop.OpenKey("DesktopBackground", false));
    EXPECT_EQ(desktop.RInteger("refreshInterval", 0), 7200000);
    EXPECT_EQ(window->findChild<QLabel*>("LabeDesktopBackgroundRefreshValue")->text(),
              "120 minutes");
    QTest::keyClick(refresh, Qt::Key_Home);
    EXPECT_EQ(desktop.RInteger("refreshInterval", 0), 60000);
    EXPECT_EQ(window->findChild<QLabel*>("LabeDesktopBackgroundRefreshValue")->text(), "1 minute");

    window->PageControlMaster()->setCurrentIndex(TFormSettings::General);
    auto* cpu = window->findChild<QSlider*>("TrackBarGeneralCPU");
    cpu->setFocus();
    QTest::keyClick(cpu, Qt::Key_End);
    // The CPU slider's top is 100, shown as "highest".
    EXPECT_EQ(dm->Settings().ReadInteger("General", "CPU", 0), 100);
    EXPECT_EQ(window->findChild<QLabel*>("LabeGeneralCPUValue")->text(), "highest");
}

TEST_F(SettingsWindowTest, SpaceUnticksAFrameAndItsRectangleGoes) {
    Open();
    FramesPanel* panel = DesktopFrames();
    EXPECT_EQ(panel->View()->Selected(), "{D}");
    // Space on the current row toggles its check box, so the first press stores enabled=false and
    // the second press stores enabled=true again.
    QTest::keyClick(panel->List(), Qt::Key_Space);
    TSafeRegistry frame;
    ASSERT_TRUE(frame.OpenKey("DesktopBackground\\Frames\\{D}", false));
    // The defaults are the opposite of the expected values, so a missing value fails the check.
    EXPECT_FALSE(frame.RBool("enabled", true));
    // Once a frame is unticked, the view refuses to select it, so its selection stays empty.
    panel->View()->Select("{D}");
    EXPECT_EQ(panel->View()->Selected(), "");  // no longer among the frames shown
    EXPECT_EQ(panel->List()->item(0)->checkState(), Qt::Unchecked);
    QTest::keyClick(panel->List(), Qt::Key_Space);
    EXPECT_TRUE(frame.RBool("enabled", false));
}

// The box must list both subframes and their count. The first Delete is answered with Enter, which
// must mean No, since all keys still exist afterwards. The second Delete is answered with Y, which
// removes the frame and both subframe keys but leaves the screen saver frame.
TEST_F(SettingsWindowTest, DeleteAsksNamingTheFrameAndItsSubframesAndNoIsTheDefault) {
    Open();
    FramesPanel* panel = DesktopFrames();
    {
        BoxAnswer enter(Qt::Key_Return);
        QTest::keyClick(panel->List(), Qt::Key_Delete);
        EXPECT_TRUE(enter.text.contains("1:Facebook photos 2:Twitter tweets"))
            << enter.text.toStdString();
        // ": 2." is the number of subframes, {S1} and {S2}.
        EXPECT_TRUE(enter.text.contains(": 2.")) << enter.text.toStdString();
    }
    EXPECT_TRUE(TestStore::KeyExists("DesktopBackground\\Frames\\{D}"));
    EXPECT_TRUE(TestStore::KeyExists("SubFrames\\{S1}"));
    {
        BoxAnswer yes(Qt::Key_Y);
        QTest::keyClick(panel->List(), Qt::Key_Delete);
    }
    EXPECT_FALSE(TestStore::KeyExists("DesktopBackground\\Frames\\{D}"));
    EXPECT_FALSE(TestStore::KeyExists("SubFrames\\{S1}"));
    EXPECT_FALSE(TestStore::KeyExists("SubFrames\\{S2}"));
    EXPECT_EQ(panel->List()->count(), 0);
    EXPECT_TRUE(TestStore::KeyExists("ScreenSaver\\Frames\\{C}"));
}

// The stored rectangle is in device pixels. For example, a 1366x768 screen at a ratio of 2 gives
// 2732x1536, so the new frame is (0, 0) with size 1366x768. The new frame is the list item whose
// UserRole id is not {D}.
TEST_F(SettingsWindowTest, AddFrameStoresHalfThePrimaryMonitorAtTheOrigin) {
    Open();
    FramesPanel* panel = DesktopFrames();
    QTest::mouseClick(panel->findChild<QPushButton*>("ButtonFramesAddFrame"), Qt::LeftButton);
    ASSERT_EQ(panel->List()->count(), 2);
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QSize device = primary->size() * primary->devicePixelRatio();
    QString added;
    for (int i = 0; i < 2; ++i)
        if (panel->List()->item(i)->data(Qt::UserRole) != "{D}")
            added = panel->List()->item(i)->data(Qt::UserRole).toString();
    TSafeRegistry frame;
    ASSERT_TRUE(frame.OpenKey("DesktopBackground\\Frames\\" + added, false));
    EXPECT_EQ(QRect(frame.RInteger("left", -1), frame.RInteger("top", -1),
                    frame.RInteger("width", -1), frame.RInteger("height", -1)),
              QRect(QPoint(0, 0), device / 2));
    EXPECT_EQ(panel->SelectedFrame(), added);
    EXPECT_TRUE(window->isVisible());  // back once the editor closed
}

// Only left and top are rewritten, so the frame stays 400x300. At (-100, -100) it still reaches
// (300, 200) and overlaps the monitor. In each other case it lies wholly off the monitor, and
// answering Y moves it to (0, 0).
TEST_F(SettingsWindowTest, EditAsksAboutAFrameOnNoMonitorWhicheverSideItLeftBy) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const struct {
        const char* name;
        QPoint at;
        bool asked;
    } cases[] = {
        {"partly on the monitor", {-100, -100}, false},
        {"left of it", {-1000, 20}, true},
        {"right of it", {screen.right() + 50, 20}, true},
        {"below it", {20, screen.bottom() + 50}, true},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestStore::Write("DesktopBackground\\Frames\\{D}", {{"left", c.at.x()}, {"top", c.at.y()}});
        // Each pass reselects the tab and focus; Reload makes the panel pick up the position just
        // written.
        FramesPanel* panel = DesktopFrames();
        panel->Reload();
        panel->List()->setCurrentRow(0);
        BoxAnswer yes(Qt::Key_Y);
        QTest::keyClick(panel->List(), Qt::Key_Return);
        QTest::qWait(100);  // a box would have come and been answered by now
        EXPECT_EQ(!yes.text.isEmpty(), c.asked);
        // The geometry is read back through a fresh model, not through the panel.
        const auto stored = FramesPageModel(OutputMode::DesktopBackground, *dm).Geometry("{D}");
        EXPECT_EQ(stored->topLeft(), c.asked ? QPoint(0, 0) : c.at);
    }
}

// {fb} names uid 9, for which no Facebook account exists, so it is listed as orphaned. {pc} is
// used by subframe {S}, so its question counts one subframe.
TEST_F(SettingsWindowTest, DataSourcesAreListedAndRemovedAfterAQuestionNamingThemAndTheirUsers) {
    TestStore::AddDataSource("{rss}", RssSource, {{"notes", "news"}});
    TestStore::AddDataSource("{pc}", ComputerPhotosSource, {{"notes", "album"}});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource, {{"uid", "9"}});  // no such account
    TestStore::AddSubFrame("{S}", true, 3, "{pc}");
    Open(TFormSettings::DataSources);
    QListWidget* list = window->DataSourcesTab()->List();
    ASSERT_EQ(list->count(), 3);
    // The source of the removed account is listed, greyed, and can be selected.
    const auto orphan = list->findItems("(account removed)", Qt::MatchContains);
    ASSERT_EQ(orphan.size(), 1);
    const auto album = list->findItems("album", Qt::MatchContains);
    ASSERT_EQ(album.size(), 1);
    // NoBrush means the ordinary entry keeps the list's default text colour, while the orphan
    // takes the palette's disabled text colour.
    EXPECT_EQ(album[0]->foreground().style(), Qt::NoBrush);
    EXPECT_EQ(orphan[0]->foreground().color(),
              list->palette().color(QPalette::Disabled, QPalette::Text));
    list->setFocus();
    list->setCurrentItem(album[0]);
    {
        BoxAnswer no(Qt::Key_Return);  // Enter answers No
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_TRUE(no.text.contains(album[0]->text())) << no.text.toStdString();
        EXPECT_TRUE(no.text.contains("1 subframe(s) and 0 frame background(s)"))
            << no.text.toStdString();
    }
    EXPECT_TRUE(TestStore::KeyExists("DataSources\\{pc}"));
    {
        BoxAnswer yes(Qt::Key_Y);
        QTest::keyClick(list, Qt::Key_Delete);
    }
    EXPECT_EQ(list->count(), 2);
    EXPECT_FALSE(TestStore::KeyExists("DataSources\\{pc}"));
    // Removing {pc} leaves the orphaned source in the store.
    EXPECT_TRUE(TestStore::KeyExists("DataSources\\{fb}"));
}

// After a Facebook sign-in the new account's user is asked to like the product's page; No (the
// default, Enter) sends nothing, Like sends the like with the account's token.
TEST_F(SettingsWindowTest, AFacebookSignInAsksForALikeOfTheProductPage) {
    // For the duration of the test, the environment variable points the application at the fake
    // server. The token is stored enciphered through dm, as an account written by the application
    // would be.
    FakeFacebook fake;
    const ScopedEnvironment address("TILEVISTA_FACEBOOK_ADDRESS", fake.Address().toUtf8());
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey("Facebook\\Accounts\\4242", true));
    key.WriteString("access_token", dm->EncipherStored(FakeFacebook::AcceptedToken));
    key.WriteString("name", "Dana");
    Open(TFormSettings::Accounts);
    struct Asked {
        QString text;
        QStringList buttons;
    };
    // The timer is created on the heap because answer returns before the box appears. deleteLater
    // frees it only after this slot has finished. Like clicks the Yes button; otherwise Enter
    // takes the default, No.
    const auto answer = [](bool like, Asked& asked) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, like, &asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            poll->deleteLater();
            poll->stop();
            asked.text = box->text();
            for (QAbstractButton* button : box->buttons()) asked.buttons << button->text();
            if (like)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        poll->start(20);
    };

    Asked first;
    answer(false, first);
    // The checks that follow do not wait, so the question must be asked and answered before
    // AccountAdded returns.
    dm->AccountAdded(SignInService::Facebook, "4242");
    EXPECT_EQ(first.text,
              "Dana, do you like our app?\n\nHelp us spread the word!\n\nLIKE us on "
              "Facebook");
    EXPECT_EQ(first.buttons, QStringList({"&Like", "&No, thanks"}));
    EXPECT_EQ(window->AccountsTab()->List()->count(), 1);

    Asked second;
    answer(true, second);
    dm->AccountAdded(SignInService::Facebook, "4242");
    // The like reaches the server asynchronously, so the test polls for up to 10 s.
    ASSERT_TRUE(PollUntil([&] { return !fake.PageLikes().isEmpty(); }, 10000));
    EXPECT_EQ(fake.PageLikes(), QStringList({dm->Identity().productPageAddress}));
    // Exactly one like request must reach /me/og.likes, carrying the account's token, even though
    // the question was asked twice.
    QList<FakeRequest> likes;
    for (const FakeRequest& request : fake.Web().Requests())
        if (request.target == "/me/og.likes") likes << request;
    ASSERT_EQ(likes.size(), 1);
    EXPECT_TRUE(likes[0].body.startsWith(QByteArray("access_token=") + FakeFacebook::AcceptedToken +
                                         "&object="))
        << likes[0].body.toStdString();
}

// The wizard, opened over the settings, asks the like question itself after its sign-in: the
// settings window does not ask it a second time.
TEST_F(SettingsWindowTest, AFacebookSignInUnderAWindowAboveTheSettingsAsksNothingHere) {
    // An application-modal dialog shown above the settings stands in for the wizard. The watcher
    // rejects any box that appears, so a wrongly asked question cannot block the test, and its
    // text is kept for the check.
    Open(TFormSettings::Accounts);
    TestStore::Write("Facebook\\Accounts\\4242", {{"name", "Dana"}});
    QDialog above;
    above.setWindowModality(Qt::ApplicationModal);
    above.show();
    QStringList asked;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked << box->text();
            box->reject();
        }
    });
    watch.start(20);
    dm->AccountAdded(SignInService::Facebook, "4242");
    QTest::qWait(300);
    EXPECT_EQ(asked, QStringList{});
    EXPECT_EQ(window->AccountsTab()->List()->count(), 1) << "the list follows all the same";
}

// The account key is written before AccountAdded, so the list can read "Twitter - bea" from it.
// Escape cancels the removal; Y then deletes only that key and empties the list.
TEST_F(SettingsWindowTest, AnAddedAccountShowsAndRemoveAccountDeletesOnlyItsKey) {
    Open(TFormSettings::Accounts);
    QListWidget* list = window->AccountsTab()->List();
    EXPECT_EQ(list->count(), 0);
    TestStore::Write("Twitter\\Accounts\\77", {{"screen_name", "bea"}});
    dm->AccountAdded(SignInService::Twitter, "77");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Twitter - bea");
    list->setFocus();
    list->setCurrentRow(0);
    {
        BoxAnswer escape(Qt::Key_Escape);
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_TRUE(escape.text.contains("Twitter - bea")) << escape.text.toStdString();
    }
    EXPECT_TRUE(TestStore::KeyExists("Twitter\\Accounts\\77"));
    {
        BoxAnswer yes(Qt::Key_Y);
        QTest::keyClick(list, Qt::Key_Delete);
    }
    EXPECT_FALSE(TestStore::KeyExists("Twitter\\Accounts\\77"));
    EXPECT_EQ(list->count(), 0);
}

// The window is built but not shown, so the view does not exist yet. The spy waits for pageLoaded,
// giving the page its load bound plus a 5 s margin. The false argument means the page failed, so
// the local text is shown while the view keeps the product page's address.
TEST_F(SettingsWindowTest, TheProductPageStartsWithTheWindowAndGivesWayToItsText) {
    window = std::make_unique<TFormSettings>(*dm, 0);
    ProductPageView* page = window->ProductPage();
    EXPECT_EQ(page->View(), nullptr);  // no engine before the window shows
    QSignalSpy loaded(page, &ProductPageView::pageLoaded);
    window->show();
    ASSERT_TRUE(loaded.wait(ProductPageView::LoadBoundMs + 5000));
    ASSERT_NE(page->View(), nullptr);
    EXPECT_FALSE(loaded.first().first().toBool());  // the data server here is a closed port
    EXPECT_FALSE(page->ShowsPage());
    EXPECT_EQ(page->View()->url(), ProductPageAddress(dm->Identity(), ProductPage::Settings));
}

// Space toggles the check box. The store is read at once and must already say false, and the
// signal must have been sent exactly once.
TEST_F(SettingsWindowTest, TheWallpaperBoxTellsTheRunningDesktopAtOnce) {
    Open(TFormSettings::DesktopBackground);
    auto* enabled = window->findChild<QCheckBox*>("CheckRadioBoxDesktopBackgroundEnabled");
    QSignalSpy told(dm.get(), &TDM::desktopBackgroundEnabledChanged);
    enabled->setFocus();
    QTest::keyClick(enabled, Qt::Key_Space);
    EXPECT_FALSE(dm->Settings().ReadBool("DesktopBackground", "enabled", true));
    EXPECT_EQ(told.size(), 1) << "told after the value was stored";
}

// Test shows a box, answered with Enter, then sends one refresh request and hides the settings
// window.
TEST_F(SettingsWindowTest, TestAsksTheRunningDesktopToComposeAndClosesTheWindow) {
    Open();
    FramesPanel* panel = DesktopFrames();
    auto* test = panel->findChild<QPushButton*>("ButtonFramesTest");
    ASSERT_TRUE(test->isVisible());  // the tray instance runs a desktop
    QSignalSpy asked(dm.get(), &TDM::desktopRefreshRequested);
    {
        BoxAnswer ok(Qt::Key_Return);
        QTest::mouseClick(test, Qt::LeftButton);
        EXPECT_FALSE(ok.text.isEmpty());
    }
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(window->isVisible());
}

// The sandbox variable is removed for this test's scope and the flags are set. The page must then
// report failure within 5 s without ever creating a view, while the window stays open.
TEST_F(SettingsWindowTest, AsTheSuperuserWithTheEngineSandboxOnThePageIsNotStarted) {
    if (geteuid() != 0) GTEST_SKIP() << "needs the superuser";
    ScopedEnvironment sandbox("QTWEBENGINE_DISABLE_SANDBOX", std::nullopt);
    ScopedEnvironment flags("QTWEBENGINE_CHROMIUM_FLAGS", QByteArray("--disable-gpu"));
    window = std::make_unique<TFormSettings>(*dm, 0);
    QSignalSpy loaded(window->ProductPage(), &ProductPageView::pageLoaded);
    window->show();
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_FALSE(loaded.first().first().toBool());
    EXPECT_EQ(window->ProductPage()->View(), nullptr);
    EXPECT_TRUE(window->isVisible());
}
