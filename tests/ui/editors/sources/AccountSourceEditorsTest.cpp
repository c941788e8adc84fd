// The editors of Facebook photos, Instagram photos, Twitter trends and Twitter tweets, opened by
// the program's routes over a real store and a started data module, the services' places and tag
// searches answered by fakes on the loopback.
#include "FakeInstagram.h"
#include "FakeTwitter.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "SourceEditorTesting.h"
#include "StoredTokenCipher.h"
#include "TFormInstagramTagsSuggest.h"
#include "TFormSettingsDataSourcesFacebookPhotos.h"
#include "TFormSettingsDataSourcesInstagramPhotos.h"
#include "TFormSettingsDataSourcesTwitterTrends.h"
#include "TFormSettingsDataSourcesTwitterTweets.h"
#include "TestStore.h"
#include "WindowRoutes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Tests the Facebook photos, Instagram photos, Twitter trends and Twitter tweets source editors,
// plus the Instagram tag suggestion window, against a temporary store and a started data module.
// The fixture writes accounts, points each service at a loopback fake and starts the module, so
// every test begins with the same accounts. Modal editors are driven through WhenModal callbacks
// registered before the route that opens them is called. Message boxes are answered by a BoxAnswer
// created before the box can appear. Stored is the name the tests use for a data source they write
// themselves.
const QString Stored = QStringLiteral("{STORED}");

// A profile with two accounts of each service, the services' addresses on fakes (Facebook on a
// port nobody answers), and the data module started over it.
class AccountSourceEditors : public testing::Test {
protected:
    // Members are built before this body runs, so the profile and the fake addresses already exist
    // when the data module starts.
    AccountSourceEditors() {
        TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
        TestStore::Write("Facebook\\Accounts\\556", {{"name", "Abe"}});
        TestStore::Write("Instagram\\Accounts\\42",
                         {{"username", "cat"},
                          {"full_name", "Cat C"},
                          {"access_token", StoredTokenCipher::OfProgram().Encipher("tok-42")}});
        TestStore::Write("Instagram\\Accounts\\43", {{"username", "dan"}});
        TestStore::Write("Twitter\\Accounts\\9", {{"screen_name", "bea"}});
        TestStore::Write("Twitter\\Accounts\\10", {{"screen_name", "cid"}});
        // "Lost" hangs under 555, which is none of the places given, so the trends list never
        // shows it.
        twitter.SetTrendPlaces({{"Worldwide", 1, 0, 19},
                                {"Spain", 23424950, 1, 12},
                                {"Madrid", 766273, 23424950, 7},
                                {"Japan", 23424856, 1, 12},
                                {"Osaka", 15015370, 23424856, 7},
                                {"Lost", 999, 555, 7}});
        instagram.SetFollowPages(QStringLiteral("users/self/follows"), {{}});
        // The module is built only after the store holds the accounts, so it loads them at start.
        dm = std::make_unique<TDM>(QStringList());
        dm->StartUp(TDM::UpdateCheckAtStart::None);
    }
    // The data module goes before the fakes, the environment and the profile it was started over.
    ~AccountSourceEditors() override { dm.reset(); }

    static QString KeyOf(const QString& name) { return QStringLiteral("DataSources\\") + name; }
    // Returns the source's key in the store, through which tests read back the values the editors
    // wrote.
    static TSafeRegistry Key(const QString& name) { return TestStore::Write(KeyOf(name)); }
    static QStringList ValueNames(const QString& name) {
        QStringList names = Key(name).GetValueNames();
        // Sorted regardless of case so the comparison does not depend on the order the store lists
        // the names in; "TweetsType" sorts among the lower-case names.
        names.sort(Qt::CaseInsensitive);
        return names;
    }

    TempProfile profile;
    FakeInstagram instagram;
    FakeTwitter twitter;
    // Declared after the fakes because they read the fakes' addresses during construction.
    ScopedEnvironment instagramAddress{"TILEVISTA_INSTAGRAM_ADDRESS",
                                       instagram.BaseAddress().toUtf8()};
    ScopedEnvironment twitterAddress{"TILEVISTA_TWITTER_ADDRESS", twitter.Address().toUtf8()};
    ScopedEnvironment facebookAddress{"TILEVISTA_FACEBOOK_ADDRESS", "http://127.0.0.1:1/"};
    std::unique_ptr<TDM> dm;
};

// The places of the trends editor once they came (or the busy indicator has gone).
bool PlacesSettled(TFormSettingsDataSource& editor) {
    // Counts as settled when the busy indicator is missing or hidden, so editors that never show
    // one pass at once.
    return PollUntil(
        [&editor] {
            auto* busy = editor.findChild<QProgressDialog*>("BusyIndicator");
            return !busy || !busy->isVisible();
        },
        10000);
}

QStringList Items(const QListWidget& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.item(i)->text();
    return items;
}

// Answers the next message box with a key, keeping its text and icon.
struct BoxAnswer {
    explicit BoxAnswer(Qt::Key key) {
        // The box is found by polling the active modal widget every 20 ms, because it opens inside
        // a call the test is still blocked in.
        QObject::connect(&poll, &QTimer::timeout, [this, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            // Stopped before the key is sent, so each BoxAnswer answers one box only.
            poll.stop();
            text = box->text();
            icon = box->icon();
            QTest::keyClick(box, key);
        });
        poll.start(20);
    }
    // A box with empty text would never count as having come.
    bool Came() const { return !text.isEmpty(); }
    QTimer poll;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

TEST_F(AccountSourceEditors, ANewSourceClosedWithEscHoldsItsTypeTheFirstAccountAndTheValuesShown) {
    struct Case {
        DataSourceType type;
        QStringList values;
        QString accountValue;
        QString account;
    };
    const Case cases[] = {
        {FacebookPhotosSource,
         {"checkFriends", "checkFriendsTagged", "checkInterval", "checkMe", "checkMeTagged",
          "howManyTime", "orderType", "quality", "type", "uid"},
         "uid",
         "555"},
        {InstagramPhotosSource,
         {"checkFeed", "checkInterval", "checkLocations", "checkPopular", "checkTags", "id",
          "orderType", "quality", "type"},
         "id",
         "42"},
        {TwitterTrendsSource,
         {"checkInterval", "removeHashTags", "type", "user_id", "woeid"},
         "user_id",
         "10"},
        {TwitterTweetsSource, {"checkInterval", "TweetsType", "type", "user_id"}, "user_id", "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        // Registered before AddDataSource, whose editor is modal and would otherwise block the
        // test.
        WhenModal<TFormSettingsDataSource>([](TFormSettingsDataSource& editor) {
            EXPECT_TRUE(PlacesSettled(editor));
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
        // An empty name means the source was not created.
        const QString name = AddDataSource(*dm, c.type, nullptr);
        ASSERT_FALSE(name.isEmpty());
        EXPECT_EQ(ValueNames(name), c.values);
        EXPECT_EQ(Key(name).RInteger("type", -1), int(c.type));
        EXPECT_EQ(Key(name).RString(c.accountValue), c.account);
        if (c.type == TwitterTweetsSource) {
            // A new tweets source starts at kind 0.
            EXPECT_EQ(Key(name).RInteger("TweetsType", -1), 0);
        }
    }
}

TEST_F(AccountSourceEditors, AStoredSourceShowsEveryValueAndClosingChangesNothing) {
    struct Case {
        DataSourceType type;
        TestStore::Values values;
        std::function<void(TFormSettingsDataSource&)> check;
    };
    const Case cases[] = {
        {FacebookPhotosSource,
         {{"uid", "556"},
          {"howManyTime", 2.5},
          {"orderType", 1},
          {"checkMe", true},
          {"checkMeTagged", false},
          {"checkFriends", false},
          {"checkFriendsTagged", true},
          {"quality", 3}},
         [](TFormSettingsDataSource& w) {
             EXPECT_EQ(Child<QComboBox>(w, "ComboBoxFacebookAccount")->currentText(), "Abe");
             // howManyTime 2.5 is shown as 2 days and 12 hours.
             EXPECT_EQ(Child<QSpinBox>(w, "SpinEditDays")->value(), 2);
             EXPECT_EQ(Child<QSpinBox>(w, "SpinEditHours")->value(), 12);
             EXPECT_TRUE(Child<QRadioButton>(w, "RadioButtonOrderByLikes")->isChecked());
             EXPECT_TRUE(Child<QCheckBox>(w, "CheckBoxCheckMe")->isChecked());
             EXPECT_FALSE(Child<QCheckBox>(w, "CheckBoxCheckMeTagged")->isChecked());
             EXPECT_FALSE(Child<QCheckBox>(w, "CheckBoxCheckFriends")->isChecked());
             EXPECT_TRUE(Child<QCheckBox>(w, "CheckBoxCheckFriendsTagged")->isChecked());
             // The slider holds minus the stored quality, so quality 3 shows as -3.
             EXPECT_EQ(Child<QSlider>(w, "TrackBarQuality")->value(), -3);
         }},
        {InstagramPhotosSource,
         {{"id", "43"},
          {"orderType", 0},
          {"checkFeed", false},
          {"checkPopular", false},
          {"checkTags", true},
          {"checkLocations", true},
          {"tags", "cats,dogs"},
          {"quality", 2}},
         [](TFormSettingsDataSource& w) {
             EXPECT_EQ(Child<QComboBox>(w, "ComboBoxInstagramAccount")->currentText(), "dan");
             EXPECT_TRUE(Child<QRadioButton>(w, "RadioButtonOrderByDate")->isChecked());
             EXPECT_FALSE(Child<QCheckBox>(w, "CheckBoxCheckFeed")->isChecked());
             EXPECT_FALSE(Child<QCheckBox>(w, "CheckBoxCheckPopular")->isChecked());
             EXPECT_TRUE(Child<QCheckBox>(w, "CheckBoxCheckTags")->isChecked());
             EXPECT_TRUE(Child<QCheckBox>(w, "CheckBoxCheckLocations")->isChecked());
             // Stored as checked but hidden in this editor.
             EXPECT_FALSE(Child<QCheckBox>(w, "CheckBoxCheckLocations")->isVisible());
             // The stored "cats,dogs" is split on the comma into one list row per tag.
             EXPECT_EQ(Items(*Child<QListWidget>(w, "ListBoxTags")), (QStringList{"cats", "dogs"}));
             EXPECT_EQ(Child<QSlider>(w, "TrackBarQuality")->value(), -2);
         }},
        {TwitterTrendsSource,
         {{"user_id", "9"},
          {"woeid", "766273"},
          {"woeidLocation", "Spain - Madrid"},
          {"removeHashTags", true}},
         [](TFormSettingsDataSource& w) {
             EXPECT_EQ(Child<QComboBox>(w, "ComboBoxTwitterAccount")->currentText(), "bea");
             EXPECT_TRUE(Child<QCheckBox>(w, "CheckBoxRemoveHashTags")->isChecked());
             auto* places = Child<QListWidget>(w, "ListBoxAvaiable");
             ASSERT_NE(places->currentItem(), nullptr);
             // The stored woeidLocation selects the matching row once the places have come.
             EXPECT_EQ(places->currentItem()->text(), "Spain - Madrid");
         }},
        {TwitterTweetsSource,
         {{"user_id", "9"}, {"TweetsType", 2}},
         [](TFormSettingsDataSource& w) {
             EXPECT_EQ(Child<QComboBox>(w, "ComboBoxTwitterAccount")->currentText(), "bea");
             EXPECT_EQ(Child<QComboBox>(w, "ComboBoxTwitterType")->currentIndex(), 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        TestStore::Values values = c.values;
        // Added to every case; checkInterval 1800000 shows as 30 in the interval box, i.e. 1800000
        // / 60000.
        values += {{"notes", "mine"}, {"checkInterval", 1800000}};
        TestStore::AddDataSource(Stored, c.type, values);
        // The whole key is exported before and after, so any value written while the editor was
        // open shows as a difference.
        const QString before = Exported(KeyOf(Stored));
        WhenModal<TFormSettingsDataSource>([&c](TFormSettingsDataSource& editor) {
            EXPECT_TRUE(PlacesSettled(editor));
            c.check(editor);
            EXPECT_EQ(Child<QLineEdit>(editor, "EditNotes")->text(), "mine");
            EXPECT_EQ(Child<QSpinBox>(editor, "SpinEditInterval")->value(), 30);
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
        EditDataSource(*dm, Stored, nullptr);
        EXPECT_EQ(Exported(KeyOf(Stored)), before);
        // Deleted so the next case starts from a source holding only its own values.
        TestStore::Write("DataSources").DeleteKey(Stored);
    }
}

TEST_F(AccountSourceEditors, TheAccountListSelectsTheStoredAccountElseTheFirstAndWritesItBack) {
    struct Case {
        QString stored;
        QString shown;
        QString written;
    };
    // A stored account that is missing (999) or empty falls back to the first, Ann, and its id 555
    // is written back.
    const Case cases[] = {{"556", "Abe", "556"}, {"999", "Ann", "555"}, {"", "Ann", "555"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        TestStore::AddDataSource(Stored, FacebookPhotosSource, {{"uid", c.stored}});
        TFormSettingsDataSourcesFacebookPhotos editor(*dm, Stored);
        auto* accounts = Child<QComboBox>(editor, "ComboBoxFacebookAccount");
        EXPECT_EQ(accounts->currentText(), c.shown);
        // Constructing the editor already wrote the shown account into the store.
        EXPECT_EQ(Key(Stored).RString("uid"), c.written);
        accounts->setCurrentIndex(accounts->findText("Abe"));
        // Changing the selection writes the new account's id at once.
        EXPECT_EQ(Key(Stored).RString("uid"), "556");
    }
    TestStore::AddDataSource(Stored, InstagramPhotosSource, {{"id", "43"}});
    TFormSettingsDataSourcesInstagramPhotos editor(*dm, Stored);
    EXPECT_EQ(Child<QComboBox>(editor, "ComboBoxInstagramAccount")->currentText(), "dan");
    // Index 0 is cat, whose id is 42.
    Child<QComboBox>(editor, "ComboBoxInstagramAccount")->setCurrentIndex(0);
    EXPECT_EQ(Key(Stored).RString("id"), "42");
}

TEST_F(AccountSourceEditors, NoSpanOfNothingAndTheQualityBarStoresItsDistanceFromTheLargest) {
    // One hour, stored as a fraction of a day.
    TestStore::AddDataSource(Stored, FacebookPhotosSource, {{"howManyTime", 1.0 / 24}});
    TFormSettingsDataSourcesFacebookPhotos editor(*dm, Stored);
    auto* days = Child<QSpinBox>(editor, "SpinEditDays");
    auto* hours = Child<QSpinBox>(editor, "SpinEditHours");
    EXPECT_EQ(days->value(), 0);
    EXPECT_EQ(hours->value(), 1);
    days->setValue(3);
    hours->setValue(0);
    // 3 days and 0 hours is stored as 3.0 days.
    EXPECT_DOUBLE_EQ(Key(Stored).RDateTime("howManyTime", -1), 3.0);
    days->setValue(0);
    // Setting days to 0 while hours are 0 would make an empty span, so the hour comes back as 1
    // and 1/24 is stored.
    EXPECT_EQ(hours->value(), 1) << "a span of nothing shows as the hour it is stored as";
    EXPECT_DOUBLE_EQ(Key(Stored).RDateTime("howManyTime", -1), 1.0 / 24);

    auto* quality = Child<QSlider>(editor, "TrackBarQuality");
    EXPECT_EQ(quality->minimum(), -7);
    EXPECT_EQ(quality->maximum(), 0);
    quality->setFocus();
    QTest::keyClick(quality, Qt::Key_Home);
    EXPECT_EQ(quality->value(), -7);
    // Home moves the slider to its minimum, -7, and the store keeps its distance from the largest
    // value 0, so 7.
    EXPECT_EQ(Key(Stored).RInteger("quality", -1), 7);

    Child<QRadioButton>(editor, "RadioButtonOrderByDate")->click();
    // Order by date is stored as 0; the stored source in the other test uses 1 for order by likes.
    EXPECT_EQ(Key(Stored).RInteger("orderType", -1), 0);
    Child<QCheckBox>(editor, "CheckBoxCheckMe")->click();
    EXPECT_TRUE(Key(Stored).RBool("checkMe", false));
}

TEST_F(AccountSourceEditors, ReopeningATweetsSourceShowsTheKindChosenLast) {
    TestStore::AddDataSource(Stored, TwitterTweetsSource);
    // Kinds 1, 2, 0 in this order, so every step changes the value stored by the one before.
    for (int kind : {1, 2, 0}) {
        SCOPED_TRACE(kind);
        WhenModal<TFormSettingsDataSource>([kind](TFormSettingsDataSource& editor) {
            auto* kinds = Child<QComboBox>(editor, "ComboBoxTwitterType");
            EXPECT_EQ(kinds->count(), 3);
            // The combo box is given focus before it is changed, as a user would do.
            kinds->setFocus();
            kinds->setCurrentIndex(kind);
            QTest::keyClick(&editor, Qt::Key_Escape);
        });
        EditDataSource(*dm, Stored, nullptr);
        // Closing with Esc keeps the kind chosen; it is written, not rolled back.
        EXPECT_EQ(Key(Stored).RInteger("TweetsType", -1), kind);
        // A fresh editor reading the same source shows the kind just stored.
        TFormSettingsDataSourcesTwitterTweets reopened(*dm, Stored);
        EXPECT_EQ(Child<QComboBox>(reopened, "ComboBoxTwitterType")->currentIndex(), kind);
        // Each kind's text is the translation keyed by its index.
        EXPECT_EQ(Child<QComboBox>(reopened, "ComboBoxTwitterType")->currentText(),
                  dm->Translate("TFormSettingsDataSourcesTwitterTweets.TwitterTweetsType." +
                                QString::number(kind)));
    }
}

TEST_F(AccountSourceEditors, TheTrendsPlacesComeFromTheServiceAndAClickStoresOne) {
    TestStore::AddDataSource(Stored, TwitterTrendsSource, {{"user_id", "9"}});
    TFormSettingsDataSourcesTwitterTrends editor(*dm, Stored);
    editor.show();
    auto* places = Child<QListWidget>(editor, "ListBoxAvaiable");
    ASSERT_TRUE(PollUntil([places] { return places->count() > 0; }, 10000));
    // Countries and their cities are shown as "Country - City", Worldwide as "World", and the list
    // comes out in alphabetical order.
    EXPECT_EQ(Items(*places),
              (QStringList{"Japan", "Japan - Osaka", "Spain", "Spain - Madrid", "World"}));
    EXPECT_EQ(places->currentItem()->text(), "World") << "the stored default, the whole world";
    EXPECT_EQ(editor.windowTitle(),
              dm->Translate("TFormSettingsDataSourcesTwitterTrends.self.Caption"));
    // Showing the default place on opening writes no woeid.
    EXPECT_FALSE(Key(Stored).ValueExists("woeid")) << "showing the stored place writes nothing";

    const QListWidgetItem* osaka = places->findItems("Japan - Osaka", Qt::MatchExactly).value(0);
    // The click lands on the row's centre inside the viewport, where the list takes mouse input.
    QTest::mouseClick(places->viewport(), Qt::LeftButton, {},
                      places->visualItemRect(osaka).center());
    // A single click stores the place's woeid and the label shown.
    EXPECT_EQ(Key(Stored).RString("woeid"), "15015370");
    EXPECT_EQ(Key(Stored).RString("woeidLocation"), "Japan - Osaka");

    const QListWidgetItem* spain = places->findItems("Spain", Qt::MatchExactly).value(0);
    QTest::mouseClick(places->viewport(), Qt::LeftButton, {},
                      places->visualItemRect(spain).center());
    // A double click on Spain also stores it and then closes the editor.
    QTest::mouseDClick(places->viewport(), Qt::LeftButton, {},
                       places->visualItemRect(spain).center());
    EXPECT_EQ(Key(Stored).RString("woeid"), "23424950");
    EXPECT_EQ(Key(Stored).RString("woeidLocation"), "Spain");
    EXPECT_FALSE(editor.isVisible()) << "a double click closes the window";
}

TEST_F(AccountSourceEditors, TrendsPlacesThatDoNotComeAreToldAndTheStoredPlaceStays) {
    struct Case {
        const char* name;
        FakeResponse answer;
    };
    const Case cases[] = {
        {"a server error", {.status = 503, .body = "down"}},
        {"a stalled answer", {.body = "[", .pieceBytes = 1, .pieceIntervalMs = 600000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        twitter.Web().Answer("/1/trends/available.json", c.answer);
        TestStore::AddDataSource(
            Stored, TwitterTrendsSource,
            {{"user_id", "9"}, {"woeid", "766273"}, {"woeidLocation", "Madrid"}});
        const QString before = Exported(KeyOf(Stored));
        // Created before the editor shows, so the error box is answered when it opens.
        BoxAnswer told(Qt::Key_Return);
        TFormSettingsDataSourcesTwitterTrends editor(*dm, Stored);
        // 1500 ms makes the stalled answer give up quickly instead of waiting for the next piece.
        editor.SetBusyTimeout(std::chrono::milliseconds(1500));
        editor.show();
        ASSERT_TRUE(PollUntil([&told] { return told.Came(); }, 10000));
        EXPECT_EQ(
            told.text,
            dm->Translate("TFormSettingsDataSourcesTwitterTrends.message.PlacesNotAvailable"));
        EXPECT_EQ(told.icon, QMessageBox::Critical);
        // On failure the list stays empty.
        EXPECT_EQ(Child<QListWidget>(editor, "ListBoxAvaiable")->count(), 0);
        editor.reject();
        // The stored place, Madrid, is left as it was.
        EXPECT_EQ(Exported(KeyOf(Stored)), before);
    }
}

TEST_F(AccountSourceEditors, CancellingThePlacesSaysNothingAndKeepsTheStoredPlace) {
    // The answer stalls, so the busy indicator stays up until it is cancelled.
    twitter.Web().Answer("/1/trends/available.json",
                         {.body = "[", .pieceBytes = 1, .pieceIntervalMs = 600000});
    TestStore::AddDataSource(Stored, TwitterTrendsSource,
                             {{"user_id", "9"}, {"woeid", "23424950"}});
    const QString before = Exported(KeyOf(Stored));
    TFormSettingsDataSourcesTwitterTrends editor(*dm, Stored);
    editor.show();
    QProgressDialog* busy = nullptr;
    ASSERT_TRUE(PollUntil(
        [&] {
            busy = editor.findChild<QProgressDialog*>("BusyIndicator");
            return busy && busy->isVisible();
        },
        5000));
    // While loading, the title is the loading caption.
    EXPECT_EQ(editor.windowTitle(),
              dm->Translate("TFormSettingsDataSourcesTwitterTrends.self.loading.Caption"));
    // Esc on the busy indicator cancels the request for places.
    QTest::keyClick(busy, Qt::Key_Escape);
    ASSERT_TRUE(PlacesSettled(editor));
    // Gives a message box time to appear if one were going to.
    QTest::qWait(100);
    // The editor is still the active modal widget, so no box opened over it.
    EXPECT_EQ(QApplication::activeModalWidget(), &editor) << "no message";
    EXPECT_EQ(editor.windowTitle(),
              dm->Translate("TFormSettingsDataSourcesTwitterTrends.self.Caption"));
    editor.reject();
    EXPECT_EQ(Exported(KeyOf(Stored)), before);
}

class TagWindow : public AccountSourceEditors {
protected:
    TagWindow() {
        // "été" exercises the encoding of non-ASCII text in the search.
        instagram.SetTags({{"été", 120}, {"cats", 99000}, {"catsofinstagram", 5}});
        // Tags are turned on, and the source starts with "dogs".
        TestStore::AddDataSource(Stored, InstagramPhotosSource,
                                 {{"id", "42"}, {"checkTags", true}, {"tags", "dogs"}});
    }
};

TEST_F(TagWindow, EnterSearchesWithTheTextEncodedAndADoubleClickAddsTheTag) {
    TFormSettingsDataSourcesInstagramPhotos editor(*dm, Stored);
    editor.show();
    QStringList rows;
    // The tags window is modal, so this runs once it opens from ButtonTagsAdd.
    WhenModal<TFormInstagramTagsSuggest>([&rows](TFormInstagramTagsSuggest& tags) {
        auto* edit = Child<QLineEdit>(tags, "EditTag");
        auto* found = Child<QTreeWidget>(tags, "ListViewTagsSearch");
        edit->setFocus();
        // Typed key by key; QTest's own typing knows ASCII only.
        for (const QChar typed : QStringLiteral(" été x "))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(typed), {});
        // Return starts the search; the typed text has its spaces trimmed.
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_TRUE(PollUntil([found] { return found->topLevelItemCount() == 3; }, 10000));
        for (int i = 0; i < found->topLevelItemCount(); ++i)
            rows << found->topLevelItem(i)->text(0) + "=" + found->topLevelItem(i)->text(1);
        // Row 1 is "cats", in the order the fake returned the tags.
        QTreeWidgetItem* cats = found->topLevelItem(1);
        found->scrollToItem(cats);
        const QPoint at = found->visualItemRect(cats).center();
        QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(edit->text(), "cats") << "a click copies the tag";
        // The double click adds the tag and closes the tags window, which lets the click on
        // ButtonTagsAdd return.
        QTest::mouseDClick(found->viewport(), Qt::LeftButton, {}, at);
    });
    QTest::mouseClick(Child<QPushButton>(editor, "ButtonTagsAdd"), Qt::LeftButton);
    // " été x " is trimmed, é is UTF-8 percent-encoded and the inner space becomes %20; the
    // account's deciphered token is sent.
    EXPECT_EQ(instagram.TagQueries().value(0), "q=%C3%A9t%C3%A9%20x&access_token=tok-42");
    EXPECT_EQ(rows, (QStringList{"été=120", "cats=99000", "catsofinstagram=5"}));
    EXPECT_EQ(Items(*Child<QListWidget>(editor, "ListBoxTags")), (QStringList{"cats", "dogs"}));
    // cats is added to dogs, and the stored list reads "cats,dogs".
    EXPECT_EQ(Key(Stored).RString("tags"), "cats,dogs");
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(TagWindow, AddGivesTheTrimmedTagInLowerCaseAndATagListedInOtherCaseIsNotAddedAgain) {
    TFormSettingsDataSourcesInstagramPhotos editor(*dm, Stored);
    editor.show();
    // "  BiRdS " is added as "birds"; "DOGS" and "birds" are already listed in some case, so
    // neither is added again.
    for (const char* typed : {"  BiRdS ", "DOGS", "birds"}) {
        WhenModal<TFormInstagramTagsSuggest>([typed](TFormInstagramTagsSuggest& tags) {
            QTest::keyClicks(Child<QLineEdit>(tags, "EditTag"), typed);
            QTest::mouseClick(Child<QPushButton>(tags, "ButtonTagsAdd"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(editor, "ButtonTagsAdd"), Qt::LeftButton);
    }
    EXPECT_EQ(Key(Stored).RString("tags"), "birds,dogs");
    // Adding typed text through the button runs no search.
    EXPECT_TRUE(instagram.TagQueries().isEmpty());
}

TEST_F(TagWindow, ASearchThatFailsOrFindsNothingIsTold) {
    struct Case {
        const char* name;
        FakeResponse answer;
        QString message;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"no tags",
         {.body = FakeInstagram::Envelope(QJsonArray{})},
         "TFormInstagramTagsSuggest.message.noResults",
         QMessageBox::Information},
        {"an expired token", FakeInstagram::Error(400, "OAuthAccessTokenException"),
         "TFormInstagramTagsSuggest.message.connectionError", QMessageBox::Critical},
    };
    TInstagramAccount account;
    ASSERT_TRUE(dm->Accounts().FindInstagramAccount("42", account));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        instagram.Answer(QStringLiteral("tags/search"), c.answer);
        TFormInstagramTagsSuggest tags(*dm, account);
        tags.show();
        // Created after show and before Return, which starts the search whose reply opens the box.
        BoxAnswer told(Qt::Key_Return);
        QTest::keyClicks(Child<QLineEdit>(tags, "EditTag"), "zz");
        QTest::keyClick(Child<QLineEdit>(tags, "EditTag"), Qt::Key_Return);
        ASSERT_TRUE(PollUntil([&told] { return told.Came(); }, 10000));
        // The message names the searched text through the <#tag> value.
        EXPECT_EQ(told.text, dm->Translate(c.message, {"<#tag>=zz"}));
        EXPECT_EQ(told.icon, c.icon);
        // The tags window stays open after the box is answered.
        EXPECT_TRUE(tags.isVisible());
    }
}

TEST_F(TagWindow, RemovingATagAsksNamingItAndNoKeepsIt) {
    TestStore::Write(KeyOf(Stored), {{"tags", "cats,dogs"}});
    TFormSettingsDataSourcesInstagramPhotos editor(*dm, Stored);
    editor.show();
    auto* list = Child<QListWidget>(editor, "ListBoxTags");
    // The box names "dogs" all three times, so Return and Escape both keep it and only Y removes
    // it, leaving "cats".
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Y}) {
        list->setCurrentRow(1);
        BoxAnswer asked(key);
        QTest::mouseClick(Child<QPushButton>(editor, "ButtonTagsRemove"), Qt::LeftButton);
        EXPECT_EQ(asked.text,
                  dm->Translate("TFormSettingsDataSourcesInstagramPhotos.RemoveTag.Caption",
                                {"<#tag>=dogs"}));
    }
    EXPECT_EQ(Key(Stored).RString("tags"), "cats");
}

TEST_F(TagWindow, AddTagWithoutAnInstagramAccountSaysSo) {
    // Deleting the Instagram accounts and reloading leaves the module with no account to search
    // tags with.
    TestStore::Write("Instagram").DeleteKey("Accounts");
    dm->ReloadInstagramAccounts();
    TFormSettingsDataSourcesInstagramPhotos editor(*dm, Stored);
    editor.show();
    BoxAnswer told(Qt::Key_Return);
    QTest::mouseClick(Child<QPushButton>(editor, "ButtonTagsAdd"), Qt::LeftButton);
    ASSERT_TRUE(PollUntil([&told] { return told.Came(); }, 5000));
    EXPECT_EQ(told.text,
              dm->Translate("TFormSettingsDataSourcesInstagramPhotos.message.NoAccountForTags"));
    // The tags are left unchanged.
    EXPECT_EQ(Key(Stored).RString("tags"), "dogs");
}

TEST_F(TagWindow, ClosingWithTagsThatAreNotLookedAtTellsSo) {
    // Tags are listed but not looked at, which Esc reports before closing.
    TestStore::Write(KeyOf(Stored), {{"checkTags", false}});
    TFormSettingsDataSourcesInstagramPhotos editor(*dm, Stored);
    editor.show();
    BoxAnswer told(Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Escape);
    ASSERT_TRUE(PollUntil([&told] { return told.Came(); }, 5000));
    EXPECT_EQ(told.text,
              dm->Translate("TFormSettingsDataSourcesInstagramPhotos.message.TagListNotEmpty"));
    // The editor still closes once the message is answered.
    EXPECT_FALSE(editor.isVisible());
}

}  // namespace
