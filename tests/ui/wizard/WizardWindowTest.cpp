// The first-run wizard through its real widgets, offscreen over two monitors (1280x1024 and
// 1920x1080): the keyboard-only path to a working configuration, Esc on every page, the checks
// of Next as the user meets them, the news feed's add action against a feed on the loopback, and
// a store that refuses the finish.
#include "TFormWizard.h"

#include "FakeFacebook.h"
#include "FakeWebService.h"
#include "FrameStore.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "SettingsTextFormat.h"
#include "StoreSnapshot.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestPictures.h"
#include "TestStore.h"
#include "WizardAddActions.h"
#include "WizardBoxAnswers.h"
#include "WizardLoadingPage.h"
#include "WizardStoreReads.h"
#include "WriteLockHolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace std::chrono_literals;

namespace {

// The frames' rectangles of an output, each as "left,top widthxheight", sorted.
QStringList FrameRects(OutputMode output) {
    QStringList rects;
    for (const QString& frame : SubKeys(FrameStore::FramesKey(output))) {
        const QString path = FrameStore::FramesKey(output) + QLatin1Char('\\') + frame;
        rects << QStringLiteral("%1,%2 %3x%4")
                     .arg(Integer(path, "Left"))
                     .arg(Integer(path, "top"))
                     .arg(Integer(path, "Width"))
                     .arg(Integer(path, "Height"));
    }
    rects.sort();
    return rects;
}

// The English text of a wizard message, as the boxes show it.
QString English(TDM& dm, const char* key) {
    return dm.Translate(QString::fromLatin1(key));
}

class WizardWindowTest : public testing::Test {
protected:
    void SetUp() override { dm = std::make_unique<TDM>(QStringList()); }
    void TearDown() override {
        wizard.reset();
        dm.reset();
    }

    // The wizard on view, its folder chooser and input box answered by the test.
    void Open() {
        wizard = std::make_unique<TFormWizard>(*dm, nullptr, 7u);
        wizard->AddActions().SetFolderChooser([this](QWidget*, const QString& start) {
            chooserStarts << start;
            return chosenFolder;
        });
        wizard->AddActions().SetTextAsker(
            [this](QWidget*, const QString&, const QString&) -> std::optional<QString> {
                ++asked;
                return typed;
            });
        wizard->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(wizard.get()));
    }
    template <class T>
    T* Control(const char* name) {
        return wizard->findChild<T*>(QLatin1String(name));
    }
    void Tick(const char* name, bool on) { Control<QCheckBox>(name)->setChecked(on); }
    // Only this source on the first page.
    void ChooseOnly(const char* source) {
        for (const char* name :
             {"CheckBoxSelectFacebook", "CheckBoxSelectInstagram", "CheckBoxSelectTwitter",
              "CheckBoxSelectPinterest", "CheckBoxSelectRSS", "CheckBoxSelectComputerPhotos"})
            Tick(name, QByteArray(name) == source);
    }
    // Next, then the events that entering the page brings (its add action).
    void PressNext() {
        QTest::keyClick(wizard.get(), Qt::Key_Return);
        QTest::qWait(50);
    }

    TempProfile profile;
    std::unique_ptr<TDM> dm;
    std::unique_ptr<TFormWizard> wizard;
    QStringList chooserStarts;
    QString chosenFolder;
    std::optional<QString> typed;
    int asked = 0;
};

}  // namespace

// A new user at the keyboard: Facebook off, computer photos on, Next (the folder chooser opens
// at once and a folder of photos is chosen), Next, Yes. The configuration is complete, the
// loading page reports the folder loaded, and the wizard closes by itself.
TEST_F(WizardWindowTest, KeyboardOnlyComputerPhotosMakeAWorkingConfigurationAndTheWizardCloses) {
    QTemporaryDir photos;
    for (int side : {40, 50, 60}) {
        QFile file(photos.filePath(QStringLiteral("photo%1.jpg").arg(side)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodedPicture("JPEG", side));
    }
    chosenFolder = photos.path();
    const QString leftIn = profile.Root();  // a folder that exists
    TestStore::Write("General", {{"LastImageDir", leftIn}});
    Open();
    wizard->SetCloseDelay(300ms);
    QSignalSpy closed(wizard.get(), &QDialog::finished);

    QTest::keyClick(wizard.get(), Qt::Key_F, Qt::AltModifier);
    QTest::keyClick(wizard.get(), Qt::Key_O, Qt::AltModifier);
    QTest::qWait(300);  // a mnemonic clicks the way a mouse does, after a short press
    EXPECT_FALSE(Control<QCheckBox>("CheckBoxSelectFacebook")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("CheckBoxSelectComputerPhotos")->isChecked());
    PressNext();
    ASSERT_EQ(wizard->CurrentPage(), WizardPage::ComputerPhotos);
    EXPECT_EQ(chooserStarts, QStringList{leftIn}) << "it opens where it was left";
    EXPECT_EQ(Control<QListWidget>("ListBoxComputerPhotosDirectoriesList")->count(), 1);
    EXPECT_EQ(Text("General", "LastImageDir"), photos.path());

    WizardBoxAnswers answers({Qt::Key_Return});
    PressNext();
    EXPECT_EQ(answers.seen,
              QStringList{English(*dm, "TFormWizard.Message.WizardCompleteContinue")});
    ASSERT_EQ(wizard->CurrentPage(), WizardPage::Loading);
    EXPECT_FALSE(Control<QPushButton>("ButtonNext")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("ButtonPrevious")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("ButtonClose")->isVisible());

    const QStringList sources = SubKeys("DataSources");
    ASSERT_EQ(sources.size(), 1);
    const QString source = "DataSources\\" + sources.first();
    EXPECT_EQ(Integer(source, "type"), int(ComputerPhotosSource));
    EXPECT_EQ(Integer(source, "checkInterval"), 300000);
    EXPECT_EQ(Integer(source, "orderByDate"), 1);
    EXPECT_EQ(Integer(source, "orderRandom"), 0);
    const QString folderKey = Text(source, "directoriesOrder");
    EXPECT_EQ(Text(source + "\\" + folderKey, "directory"), photos.path());
    EXPECT_EQ(Integer("DesktopBackground", "enabled"), 1);
    EXPECT_EQ(Integer("DesktopBackground", "brightness"), 80);
    EXPECT_EQ(Integer("ScreenSaver", "enabled"), 1);
    const QStringList monitors{"0,0 1280x1024", "1280,0 1920x1080"};
    EXPECT_EQ(FrameRects(OutputMode::DesktopBackground), monitors);
    EXPECT_EQ(FrameRects(OutputMode::ScreenSaver), monitors);

    ASSERT_TRUE(PollUntil([&] { return closed.count() == 1; }, 30000))
        << "still open, its log: " << wizard->LoadingPage()->Log()->toPlainText().toStdString();
    const QString log = wizard->LoadingPage()->Log()->toPlainText();
    EXPECT_TRUE(log.contains("The photos on your computer are ready")) << log.toStdString();
    EXPECT_TRUE(log.endsWith(English(*dm, "TFormWizard.loadingImages"))) << log.toStdString();
    EXPECT_EQ(wizard->LoadingPage()->Status()->text(), "1 of 1 sources ready");
}

// Esc leaves the wizard at any page before the finish, and the store as it was but for the
// folder the chooser remembers.
TEST_F(WizardWindowTest, EscOnAnyPageBeforeTheFinishChangesNothingButTheLastFolder) {
    TestStore::Write("Facebook\\Accounts\\11", {{"name", "Ann"}});
    TestStore::Write("Instagram\\Accounts\\22", {{"username", "bea"}});
    TestStore::Write("Twitter\\Accounts\\33", {{"screen_name", "cy"}});
    QTemporaryDir photos;
    chosenFolder = photos.path();
    const WizardPage pages[] = {
        WizardPage::First,     WizardPage::Facebook, WizardPage::Instagram,     WizardPage::Twitter,
        WizardPage::Pinterest, WizardPage::Rss,      WizardPage::ComputerPhotos};
    for (const WizardPage page : pages) {
        SCOPED_TRACE(int(page));
        const QSet<QString> before = StoreSnapshot();
        Open();
        for (const char* name :
             {"CheckBoxSelectInstagram", "CheckBoxSelectTwitter", "CheckBoxSelectPinterest",
              "CheckBoxSelectRSS", "CheckBoxSelectComputerPhotos"})
            Tick(name, true);
        while (wizard->CurrentPage() != page) PressNext();
        QSignalSpy closed(wizard.get(), &QDialog::finished);
        QTest::keyClick(wizard.get(), Qt::Key_Escape);
        EXPECT_EQ(closed.count(), 1);
        QStringList changes = StoreChanges(before, StoreSnapshot());
        changes.removeIf([](const QString& line) { return line.contains("LastImageDir"); });
        EXPECT_EQ(changes, QStringList());
        wizard.reset();
    }
    EXPECT_EQ(Text("General", "LastImageDir"), photos.path());
}

namespace {

struct NextCheckCase {
    const char* name;
    std::function<void()> store;                // what the store holds before the wizard opens
    std::function<void(TDM&)> loaded;           // what the data module has loaded
    const char* source;                         // the one source chosen on the first page
    std::function<void(TFormWizard&)> answers;  // the page's answers before Next
    WizardPage page;                            // where Next is pressed
    int key;                                    // the answer to the box
    const char* message;                        // the box's text
    WizardPage after;                           // where the wizard is then
    std::function<void(TFormWizard&, const WizardBoxAnswers&)> more;
};

}  // namespace

// Next shows the check's message, note or question with the program's boxes, stays where the
// reaction says, and does on Yes what the question offers.
TEST_F(WizardWindowTest, NextShowsEachCheckAndActsOnTheAnswer) {
    const auto none = [] {};
    const auto nothingLoaded = [](TDM&) {};
    const auto noAnswers = [](TFormWizard&) {};
    const auto nothingMore = [](TFormWizard&, const WizardBoxAnswers&) {};
    const auto tick = [](const char* name, bool on) {
        return [name, on](TFormWizard& w) {
            w.findChild<QCheckBox*>(QLatin1String(name))->setChecked(on);
        };
    };
    const auto onlyTags = [](TFormWizard& w) {
        w.findChild<QCheckBox*>("CheckBoxInstagramShowPopular")->setChecked(false);
        w.findChild<QCheckBox*>("CheckBoxInstagramShowFeed")->setChecked(false);
    };
    const auto instagramAccount = [] {
        TestStore::Write("Instagram\\Accounts\\22", {{"username", "bea"}});
    };
    const auto facebookAccount = [] {
        TestStore::Write("Facebook\\Accounts\\11", {{"name", "Ann"}});
    };
    // Facebook answers the account's friends request with its error object: neither a friend
    // list nor an empty answer.
    FakeFacebook facebook;
    const ScopedEnvironment facebookAddress("TILEVISTA_FACEBOOK_ADDRESS",
                                            facebook.Address().toUtf8());
    const auto facebookUnchecked = [](TDM& dm) {
        dm.ReloadFacebookAccounts();
        ASSERT_TRUE(PollUntil(
            [&] {
                const TFacebookAccounts& accounts = dm.Accounts().Facebook();
                return accounts.size() == 1 && !accounts.first().refreshing &&
                       WizardNextCheck::FailedItsCheck(accounts.first());
            },
            10000));
    };
    const NextCheckCase cases[] = {
        {"no output", none, nothingLoaded, "CheckBoxSelectFacebook",
         [&](TFormWizard& w) {
             tick("CheckBoxUseAsDesktopBackground", false)(w);
             tick("CheckBoxUseAsScreensaver", false)(w);
         },
         WizardPage::First, Qt::Key_Return, "TFormWizard.Message.SelectConfiguration",
         WizardPage::First, nothingMore},
        {"no source", none, nothingLoaded, "none", noAnswers, WizardPage::First, Qt::Key_Return,
         "TFormWizard.Message.SelectSources", WizardPage::First, nothingMore},
        {"no Facebook kind", facebookAccount, nothingLoaded, "CheckBoxSelectFacebook",
         [&](TFormWizard& w) {
             for (const char* name : {"CheckBoxFacebookShowBirthdays", "CheckBoxFacebookMe",
                                      "CheckBoxFacebookMeTagged", "CheckBoxFacebookFriends",
                                      "CheckBoxFacebookFriendsTagged"})
                 tick(name, false)(w);
         },
         WizardPage::Facebook, Qt::Key_Return, "TFormWizard.Message.WizardNoFacebookType",
         WizardPage::Facebook, nothingMore},
        {"Instagram tags without a tag, No", instagramAccount, nothingLoaded,
         "CheckBoxSelectInstagram", onlyTags, WizardPage::Instagram, Qt::Key_Escape,
         "TFormWizard.Message.WizardNoInstagramTags", WizardPage::Instagram, nothingMore},
        {"Instagram tags without a tag, Yes", instagramAccount, nothingLoaded,
         "CheckBoxSelectInstagram", onlyTags, WizardPage::Instagram, Qt::Key_Return,
         "TFormWizard.Message.WizardNoInstagramTags", WizardPage::Instagram,
         [](TFormWizard& w, const WizardBoxAnswers& answers) {
             // Yes opens the tag window, the wizard out of view until it closes.
             ASSERT_EQ(answers.seen.size(), 2);
             EXPECT_EQ(answers.seen[1], "TFormInstagramTagsSuggest");
             EXPECT_TRUE(w.isVisible());
         }},
        {"a Facebook account whose check failed, No", facebookAccount, facebookUnchecked,
         "CheckBoxSelectFacebook", noAnswers, WizardPage::Facebook, Qt::Key_Return,
         "TFormWizard.Message.WizardInvalidFacebookAccountsDelete", WizardPage::Twitter,
         [](TFormWizard&, const WizardBoxAnswers& answers) {
             EXPECT_TRUE(answers.seen.first().contains("Ann"));
             EXPECT_TRUE(TestStore::KeyExists("Facebook\\Accounts\\11")) << "No keeps it";
         }},
        {"a Facebook account whose check failed, Yes", facebookAccount, facebookUnchecked,
         "CheckBoxSelectFacebook", noAnswers, WizardPage::Facebook, Qt::Key_Y,
         "TFormWizard.Message.WizardInvalidFacebookAccountsDelete", WizardPage::Facebook,
         [](TFormWizard& w, const WizardBoxAnswers& answers) {
             EXPECT_FALSE(TestStore::KeyExists("Facebook\\Accounts\\11"));
             EXPECT_EQ(w.findChild<QListWidget*>("ListBoxFacebookAccountsList")->count(), 0);
             ASSERT_EQ(answers.seen.size(), 2);
             EXPECT_TRUE(answers.seen[1].contains("have been removed"));
         }},
    };
    for (const NextCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile own;
        c.store();
        dm = std::make_unique<TDM>(QStringList());
        c.loaded(*dm);
        Open();
        ChooseOnly(c.source);
        // A Twitter page stands after Facebook so that going on is seen.
        if (c.page == WizardPage::Facebook) Tick("CheckBoxSelectTwitter", true);
        if (c.page != WizardPage::First) PressNext();
        ASSERT_EQ(wizard->CurrentPage(), c.page);
        c.answers(*wizard);
        WizardBoxAnswers answers({c.key, Qt::Key_Escape, Qt::Key_Return});
        PressNext();
        ASSERT_TRUE(PollUntil([&] { return !answers.seen.isEmpty(); }, 5000));
        QTest::qWait(300);
        // A message with a placeholder is compared up to it.
        const QString expected = English(*dm, c.message);
        EXPECT_TRUE(answers.seen.first().startsWith(expected.section("<#", 0, 0)))
            << answers.seen.first().toStdString();
        if (!expected.contains("<#")) EXPECT_EQ(answers.seen.first(), expected);
        EXPECT_EQ(wizard->CurrentPage(), c.after);
        c.more(*wizard, answers);
        wizard.reset();
        dm.reset();
    }
}

namespace {

struct LookupCase {
    const char* name;
    const char* source;  // the source's check box on the first page
    WizardPage page;
    const char* list;
    const char* add;
    QByteArray good;         // what the loopback answers for an address to take
    QStringList listed;      // what that adds, with %1 standing for the address
    const char* refusalKey;  // the error for a page that is neither
};

}  // namespace

// Entering an empty board or feed page asks for an address at once; what the loopback answers
// with decides: a board or feed is listed, any other page is refused with the error and not
// listed; Cancel of the busy bar lists nothing and says nothing.
TEST_F(WizardWindowTest, TheBoardAndFeedAddActionsListOnlyWhatTheAddressIs) {
    const LookupCase cases[] = {
        {"news feed",
         "CheckBoxSelectRSS",
         WizardPage::Rss,
         "ListBoxRSSURLSList",
         "ButtonRSSAdd",
         "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>"
         "<item><title>One</title></item></channel></rss>",
         {"%1"},
         "TFormWizard.rss.InvalidURL.Caption"},
        {"Pinterest board",
         "CheckBoxSelectPinterest",
         WizardPage::Pinterest,
         "ListBoxPinterestURLSList",
         "ButtonPinterestAdd",
         "<html><head><meta property=\"og:type\" content=\"pinterestapp:pinboard\">"
         "<meta property=\"og:url\" content=\"https://www.pinterest.com/ann/garden/\">"
         "<meta property=\"pinterestapp:pinner\" content=\"https://www.pinterest.com/ann/\">"
         "</head><body></body></html>",
         {"ann/garden", "ann"},
         "TFormWizard.pinterest.InvalidURL.Caption"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWebService web;
        web.Answer("/good", {.body = c.good});
        web.Answer("/plain.html", {.body = "<html><body>nothing here</body></html>"});
        web.Answer("/slow", {.body = c.good, .delayMs = 10000});
        asked = 0;

        typed = web.Address("/good");
        Open();
        ChooseOnly(c.source);
        PressNext();
        ASSERT_EQ(wizard->CurrentPage(), c.page);
        auto* list = Control<QListWidget>(c.list);
        QStringList listed;
        for (const QString& item : c.listed) listed << item.arg(web.Address("/good"));
        ASSERT_TRUE(PollUntil([&] { return list->count() == listed.size(); }, 10000))
            << "entering the empty page asks at once";
        EXPECT_EQ(asked, 1);
        QStringList shown;
        for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
        EXPECT_EQ(shown, listed);

        typed = web.Address("/plain.html");
        WizardBoxAnswers answers({Qt::Key_Return});
        Control<QPushButton>(c.add)->click();
        ASSERT_TRUE(PollUntil([&] { return !answers.seen.isEmpty(); }, 10000));
        EXPECT_EQ(answers.seen, QStringList{English(*dm, c.refusalKey)});
        EXPECT_EQ(list->count(), listed.size());

        typed = web.Address("/slow");
        Control<QPushButton>(c.add)->click();
        // The earlier lookups' bars may still wait for their deletion: the one on view is this.
        QPointer<QProgressDialog> busy;
        ASSERT_TRUE(PollUntil(
            [&] {
                for (QProgressDialog* bar : wizard->findChildren<QProgressDialog*>("BusyIndicator"))
                    if (bar->isVisible()) busy = bar;
                return !busy.isNull();
            },
            5000));
        busy->cancel();
        QTest::qWait(300);
        EXPECT_EQ(list->count(), listed.size());
        EXPECT_EQ(answers.seen.size(), 1) << "Cancel says nothing";
        wizard.reset();
    }
}

// A store that refuses the finish (another program holds its write lock) keeps every byte; the
// wizard says so in plain words and stays on the page, so the user can try again.
TEST_F(WizardWindowTest, AStoreThatRefusesTheFinishIsLeftAsItWasAndTheWizardSaysSo) {
    // A profile of its own, so that its store opens with the short wait for the lock.
    const ShortBusyTimeout busyTimeout(150);
    TempProfile own;
    dm = std::make_unique<TDM>(QStringList());
    TestStore::AddFrame(OutputMode::ScreenSaver, "{OLD}", false);
    QTemporaryDir photos;
    chosenFolder = photos.path();
    Open();
    ChooseOnly("CheckBoxSelectComputerPhotos");
    PressNext();
    ASSERT_EQ(wizard->CurrentPage(), WizardPage::ComputerPhotos);
    ASSERT_EQ(Control<QListWidget>("ListBoxComputerPhotosDirectoriesList")->count(), 1);
    const std::optional<QString> before = ExportSettings(Store(), QString());
    ASSERT_TRUE(before);

    WizardBoxAnswers answers({Qt::Key_Return, Qt::Key_Y, Qt::Key_Return});
    {
        WriteLockHolder holder(own.SettingsDatabase());
        ASSERT_TRUE(holder.Holds());
        PressNext();
        ASSERT_TRUE(PollUntil([&] { return answers.seen.size() == 3; }, 10000));
    }
    EXPECT_EQ(answers.seen[1], English(*dm, "TFormWizard.Message.FramesFoundContinue"));
    EXPECT_TRUE(answers.seen[2].contains("could not be saved, so nothing was changed"))
        << answers.seen[2].toStdString();
    EXPECT_EQ(wizard->CurrentPage(), WizardPage::ComputerPhotos);
    EXPECT_EQ(ExportSettings(Store(), QString()), before);
}
