// The subframe editor's page models over a real store, without a window: what opening writes and
// what it leaves alone, the types and sources offered, and where each control's value goes.
#include "CardPreviewContent.h"
#include "CardPreviewRenderer.h"
#include "FontChoice.h"
#include "SettingsDatabase.h"
#include "SettingsTextFormat.h"
#include "StandardColours.h"
#include "SubFrameCardsModel.h"
#include "SubFrameGeneralModel.h"
#include "SubFramePhotosModel.h"
#include "SubFrameRssModel.h"
#include "SubFrameTextsModel.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Store paths are built from this GUID, for example "SubFrames\\{SUB}\\1\\GeneralPhotos".
const QString Sub = QStringLiteral("{SUB}");

// The translator returns each key unchanged, so any text the model translates comes out as its
// key.
SubFrameGeneralModel::Translator Plain() {
    return [](const QString& key) { return key; };
}

// One account named Ann with the given uid. Lists of these are joined with + in the source list
// test.
TFacebookAccounts OneAccount(qint64 uid) {
    TFacebookAccount account;
    account.uid = uid;
    account.name = QStringLiteral("Ann");
    return {account};
}

// The key's settings as text, or an empty string when the export yields nothing. Comparing two
// exports shows any change under the key.
QString Export(const QString& keyPath) {
    return ExportSettings(platform::SettingsDatabase::ForCurrentThread(), keyPath)
        .value_or(QString());
}

// The key is opened with false as the second argument. A failed open is reported with the path but
// does not stop the test.
TSafeRegistry Key(const QString& path) {
    TSafeRegistry key;
    EXPECT_TRUE(key.OpenKey(path, false)) << path.toStdString();
    return key;
}

// What the editor does when it opens on a subframe of the stored type, as the window drives it.
void OpenAsTheEditorDoes(SubFrameGeneralModel& general) {
    general.ChooseType(general.Type());
    SubFramePhotosModel photos(general.TypeKeyPath(), general.Type());
    general.LoadSources();
}

}  // namespace

TEST(SubFramePageModels, AnUnchangedNewSubFrameHoldsTypeOneTheFirstSourceAndThePhotoDefaults) {
    TempProfile profile;
    TestStore::AddDataSource("{TW}", TwitterTweetsSource);
    TestStore::AddDataSource("{FB1}", FacebookPhotosSource);
    TestStore::AddDataSource("{FB2}", FacebookPhotosSource);
    {
        SubFrameGeneralModel general(Sub, {}, Plain());
        OpenAsTheEditorDoes(general);
    }
    TSafeRegistry subFrame = Key("SubFrames\\" + Sub);
    EXPECT_EQ(subFrame.RInteger("type", -1), 1);
    EXPECT_TRUE(subFrame.RBool("enabled", false));
    TSafeRegistry typeKey = Key("SubFrames\\" + Sub + "\\1");
    // {TW} was added first, but type 1 takes only Facebook photos sources, so the first of those,
    // {FB1}, is stored.
    EXPECT_EQ(typeKey.RString("dataSourceGUID"), "{FB1}");
    TSafeRegistry photos = Key("SubFrames\\" + Sub + "\\1\\GeneralPhotos");
    const QList<std::pair<const char*, int>> expected = {
        {"photoMode", 0},         {"numberOfPhotos", 4}, {"random", 0},
        {"rotation", 0},          {"opacity", 255},      {"borderColorEnabled", 1},
        {"borderColorAverage", 1}};
    for (const auto& [name, value] : expected) EXPECT_EQ(photos.RInteger(name, -1), value) << name;
    // These values are not written when a subframe is opened unchanged. Only the values listed
    // above are.
    for (const char* absent : {"grayscale", "border", "forceSquare", "borderColor"})
        EXPECT_FALSE(photos.ValueExists(absent)) << absent;
}

TEST(SubFramePageModels, OpeningAPhotosSubFrameWritesItsBarsInRangeAndLeavesTheRestAsStored) {
    TempProfile profile;
    // This subframe is stored disabled, which the last check uses.
    TestStore::AddSubFrame(Sub, false, 2);
    TestStore::Write("SubFrames\\" + Sub + "\\2\\GeneralPhotos", {{"numberOfPhotos", 80},
                                                                  {"opacity", 3},
                                                                  {"borderColor", 0x123456},
                                                                  {"borderColorAverage", false}});
    {
        SubFrameGeneralModel general(Sub, {}, Plain());
        EXPECT_EQ(general.Type(), 2);
        OpenAsTheEditorDoes(general);
    }
    TSafeRegistry photos = Key("SubFrames\\" + Sub + "\\2\\GeneralPhotos");
    EXPECT_EQ(photos.RInteger("photoMode", -1), 1);  // Instagram starts as a grid
    // 80 is above Instagram's maximum, so it is written back as 30.
    EXPECT_EQ(photos.RInteger("numberOfPhotos", -1), 30);
    // An opacity of 3 is written back as 20, so the opacity bar's lower end is above 3.
    EXPECT_EQ(photos.RInteger("opacity", -1), 20);
    // The border colour and its averaging flag have no bar, so they stay exactly as stored.
    EXPECT_EQ(photos.RInteger("borderColor", -1), 0x123456);
    EXPECT_FALSE(photos.RBool("borderColorAverage", true));
    // enabled is written back as read
    EXPECT_FALSE(Key("SubFrames\\" + Sub).RBool("enabled", true));
}

TEST(SubFramePageModels, TheNumberOfPhotosStopsAtThirtyForInstagramAndAtAHundredOtherwise) {
    TempProfile profile;
    const QList<std::pair<int, int>> cases = {{2, 30}, {1, 100}, {3, 100}, {5, 100}, {6, 100}};
    for (const auto& [type, maximum] : cases) {
        // Each type gets its own path, for example "SubFrames\\{N2}\\2" for type 2.
        const QString path = QStringLiteral("SubFrames\\{N%1}\\%1").arg(type);
        SubFramePhotosModel photos(path, type);
        // 250 lies above every maximum, so what is stored is the type's maximum. It must also
        // match MaximumPhotos.
        photos.WriteNumberOfPhotos(250);
        EXPECT_EQ(Key(path + "\\GeneralPhotos").RInteger("numberOfPhotos", -1), maximum) << type;
        EXPECT_EQ(SubFramePhotosModel::MaximumPhotos(type), maximum) << type;
    }
}

TEST(SubFramePageModels, ChangingTheTypeToTrendsAndBackKeepsThePhotoValues) {
    TempProfile profile;
    TestStore::AddDataSource("{FB}", FacebookPhotosSource);
    TestStore::AddDataSource("{TR}", TwitterTrendsSource);
    SubFrameGeneralModel general(Sub, {}, Plain());
    OpenAsTheEditorDoes(general);
    {
        SubFramePhotosModel photos(general.TypeKeyPath(), 1);
        photos.WriteNumberOfPhotos(9);
        photos.WriteGrayscale(true);
    }
    // Switching to trends (type 4) writes under the type's own key, ...\\4\\GeneralTexts, and
    // lists the trends source.
    general.ChooseType(4);
    SubFrameTextsModel texts(general.TypeKeyPath());
    texts.WriteAlignment(2);
    EXPECT_EQ(general.LoadSources().entries.first().id, "{TR}");
    // Back on type 1, the photo values written before the switch are still under ...\\1, and {FB}
    // is again row 0.
    general.ChooseType(1);
    SubFramePhotosModel photos(general.TypeKeyPath(), 1);
    EXPECT_EQ(photos.Values().numberOfPhotos, 9);
    EXPECT_TRUE(photos.Values().grayscale);
    EXPECT_EQ(general.LoadSources().selected, 0);
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\4\\GeneralTexts").RInteger("alignment", -1), 2);
    EXPECT_EQ(Key("SubFrames\\" + Sub).RInteger("type", -1), 1);
}

TEST(SubFramePageModels, BirthdaysAreOfferedLastAndOnlyWithAFacebookAccount) {
    TempProfile profile;
    // Without accounts, types 1 to 7 are offered in order. One account appends 0 after them.
    EXPECT_EQ(SubFrameGeneralModel("{A}", {}, Plain()).OfferedTypes(),
              (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(SubFrameGeneralModel("{B}", OneAccount(7), Plain()).OfferedTypes(),
              (QList<int>{1, 2, 3, 4, 5, 6, 7, 0}));
}

TEST(SubFramePageModels, TheSourceListSelectsWhatIsStoredAndWritesOnlyWhatItCanList) {
    // Each case states what is stored before the list loads, the row it must select, and what the
    // type key holds afterwards.
    struct Case {
        const char* name;
        int type;
        QString stored;           // empty: none stored
        int selected;             // in the list
        QString storedAfterward;  // empty: nothing stored
    };
    // Some cases differ from plain matching. "{fb2}" matches case-insensitively and is rewritten
    // as "{FB2}". "{GONE}" selects nothing and is left as stored. Type 3 lists no source here, so
    // nothing is written. For birthdays, a stored "-2" selects the second account and is rewritten
    // unsigned, as 18446744073709551614.
    const QList<Case> cases = {
        {"stored source", 1, "{FB2}", 1, "{FB2}"},
        {"stored source in other case", 1, "{fb2}", 1, "{FB2}"},
        {"none stored", 1, {}, 0, "{FB1}"},
        {"missing source", 1, "{GONE}", -1, "{GONE}"},
        {"no source of the type", 3, {}, -1, {}},
        {"Pinterest takes Pinterest boards", 6, {}, 0, "{PI}"},
        {"birthdays: the account by its unsigned uid", 0, "-2", 1,
         QString::number(quint64(qint64(-2)))},
        {"birthdays: none stored", 0, {}, 0, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProfile profile;
        TestStore::AddDataSource("{FB1}", FacebookPhotosSource);
        TestStore::AddDataSource("{EV}", EvernoteSource);
        TestStore::AddDataSource("{FB2}", FacebookPhotosSource);
        TestStore::AddDataSource("{PI}", PinterestSource);
        // Birthdays store the chosen account under "uid", while every other type stores a source
        // GUID.
        const QString valueName = c.type == 0 ? "uid" : "dataSourceGUID";
        TestStore::AddSubFrame(Sub, true, c.type);
        if (!c.stored.isEmpty())
            TestStore::Write(QStringLiteral("SubFrames\\%1\\%2").arg(Sub).arg(c.type),
                             {{valueName, c.stored}});
        // The accounts are listed in the order 5 then -2. That order is why "-2" is row 1 and an
        // empty birthdays key stores "5".
        TFacebookAccounts accounts = OneAccount(5) + OneAccount(-2);
        SubFrameGeneralModel general(Sub, accounts, Plain());
        const SubFrameGeneralModel::SourceList list = general.LoadSources();
        EXPECT_EQ(list.selected, c.selected);
        TSafeRegistry typeKey;
        typeKey.OpenKey(general.TypeKeyPath(), true);
        EXPECT_EQ(typeKey.RString(valueName), c.storedAfterward);
        // The Evernote source is never listed for any of these types.
        for (const auto& entry : list.entries) EXPECT_NE(entry.id, "{EV}");
    }
}

TEST(SubFramePageModels, ThePagesThatOnlyReadWriteNothingWhenOpened) {
    TempProfile profile;
    TestStore::AddSubFrame(Sub, true, 5);
    TestStore::Write("SubFrames\\" + Sub + "\\5",
                     {{"rssMaximumItems", 7}, {"rssTitle", false}, {"fontName", "Tahoma"}});
    // The texts page reads its font from the GeneralTexts subkey, in lower case, not from the
    // "Tahoma" stored on the type key itself.
    TestStore::Write("SubFrames\\" + Sub + "\\5\\GeneralTexts", {{"fontName", "tahoma"}});
    TestStore::Write("SubFrames\\" + Sub + "\\0", {{"fontName", "Tahoma"}});
    TestStore::Write("SubFrames\\" + Sub + "\\7", {{"NameColor", 0x010203}});
    // The export taken before the four models are built must equal the export after them, byte for
    // byte.
    const QString before = Export("SubFrames");
    const SubFrameRssModel rss("SubFrames\\" + Sub + "\\5");
    const SubFrameTextsModel texts("SubFrames\\" + Sub + "\\5");
    const SubFrameCardsModel birthdays(SubFrameCardsModel::Kind::Birthdays,
                                       "SubFrames\\" + Sub + "\\0");
    const SubFrameCardsModel tweets(SubFrameCardsModel::Kind::Tweets, "SubFrames\\" + Sub + "\\7");
    EXPECT_EQ(Export("SubFrames"), before);
    EXPECT_EQ(rss.Current().rows.maximumItems, 7);
    EXPECT_FALSE(rss.Current().title);
    // Description was not stored, yet reads as true, the page's default.
    EXPECT_TRUE(rss.Current().description);
    EXPECT_EQ(texts.Values().fontName, "tahoma");
    // The birthdays cards read fontName from the type key itself.
    EXPECT_EQ(birthdays.FontName(), "Tahoma");  // as stored, not lowered or replaced
    EXPECT_EQ(tweets.Current(SubFrameCardsModel::Value::NameColor), 0x010203);
}

TEST(SubFramePageModels, EachPageWritesItsValueUnderItsOwnName) {
    TempProfile profile;
    using Value = SubFrameCardsModel::Value;
    const QString tweetsKey = "SubFrames\\" + Sub + "\\7";
    const QString birthdaysKey = "SubFrames\\" + Sub + "\\0";
    SubFrameCardsModel tweets(SubFrameCardsModel::Kind::Tweets, tweetsKey);
    SubFrameCardsModel birthdays(SubFrameCardsModel::Kind::Birthdays, birthdaysKey);
    SubFrameRssModel rss("SubFrames\\" + Sub + "\\5");
    tweets.Write(Value::TextColor, 0x00FF00);
    // 300 is above 255, so it is stored as 255.
    tweets.Write(Value::TextOpacity, 300);
    // The same Value maps to different names per kind. For tweets, Extra is stored as "Banner" and
    // TextColor as "TweetColor". For birthdays they are "ShowYesterday" and "InfoColor".
    tweets.Write(Value::Extra, 1);
    birthdays.Write(Value::TextColor, 0x0000FF);
    birthdays.Write(Value::Extra, 0);
    birthdays.Write(Value::AvatarOpacity, 17);
    rss.WritePhotosPercent(40);
    // 101 is stored unchanged, so this write does not clamp at 100.
    rss.WriteMaximumItems(101);
    const QList<std::tuple<QString, const char*, int>> stored = {
        {tweetsKey, "TweetColor", 0x00FF00},
        {tweetsKey, "TweetOpacity", 255},
        {tweetsKey, "Banner", 1},
        {birthdaysKey, "InfoColor", 0x0000FF},
        {birthdaysKey, "ShowYesterday", 0},
        {birthdaysKey, "AvatarOpacity", 17},
        {"SubFrames\\" + Sub + "\\5", "rssPhototsPercent", 40},
        {"SubFrames\\" + Sub + "\\5", "rssMaximumItems", 101}};
    for (const auto& [path, name, value] : stored)
        EXPECT_EQ(Key(path).RInteger(name, -1), value) << name;
    // Writing the tweets' text colour must not also set the birthdays' name on the tweets key.
    EXPECT_FALSE(Key(tweetsKey).ValueExists("InfoColor"));
}

TEST(SubFramePageModels, CardsStartWithTheEditorsDefaults) {
    TempProfile profile;
    using Value = SubFrameCardsModel::Value;
    // Neither key exists, so every value read here is a built-in default.
    const SubFrameCardsModel tweets(SubFrameCardsModel::Kind::Tweets, "SubFrames\\{T}\\7");
    const SubFrameCardsModel birthdays(SubFrameCardsModel::Kind::Birthdays, "SubFrames\\{B}\\0");
    EXPECT_EQ(tweets.Current(Value::Layout), 1);
    EXPECT_EQ(birthdays.Current(Value::Layout), 0);
    EXPECT_EQ(tweets.Current(Value::NameColor), int(ColorFromHex("78BA05")));
    EXPECT_EQ(birthdays.Current(Value::BackgroundColor), int(ColorFromHex("023960")));
    EXPECT_EQ(birthdays.Current(Value::Extra), 1);
    EXPECT_EQ(tweets.FontName(), "tahoma");
    // Extra shows in the tweets preview but not in the birthdays preview. HorizontalOrder shows in
    // neither.
    EXPECT_TRUE(tweets.ShowsInPreview(Value::Extra));
    EXPECT_FALSE(birthdays.ShowsInPreview(Value::Extra));
    EXPECT_FALSE(tweets.ShowsInPreview(Value::HorizontalOrder));
}

TEST(SubFramePageModels, TheAlignmentBoxesStandForLeftCentreAndRight) {
    // Left gives 0, centre 2 and right 1. No box also gives 0, and left with centre gives 0, so
    // left wins over centre.
    const QList<std::tuple<bool, bool, bool, int>> cases = {{true, false, false, 0},
                                                            {false, true, false, 2},
                                                            {false, false, true, 1},
                                                            {false, false, false, 0},
                                                            {true, true, false, 0}};
    for (const auto& [left, centre, right, alignment] : cases)
        EXPECT_EQ(SubFrameTextsModel::AlignmentOf(left, centre, right), alignment);
}

TEST(SubFramePageModels, AFontThatIsNotInstalledIsListedAsItselfFirst) {
    const QStringList installed = {"Arial", "DejaVu Sans", "Liberation Serif"};
    // The match ignores case. "dejavu sans" selects row 1 and leaves the installed list as it is.
    const FontChoice found = ChooseFont(installed, "dejavu sans");
    EXPECT_FALSE(found.storedIsMissing);
    EXPECT_EQ(found.entries, installed);
    EXPECT_EQ(found.selected, 1);
    // A font that is not installed is put first with its stored spelling and is selected, so it
    // shows as stored.
    const FontChoice missing = ChooseFont(installed, "tahoma");
    EXPECT_TRUE(missing.storedIsMissing);
    EXPECT_EQ(missing.entries, QStringList({"tahoma", "Arial", "DejaVu Sans", "Liberation Serif"}));
    EXPECT_EQ(missing.selected, 0);
}

TEST(SubFramePageModels, OnlyTheStandardColoursAreFoundInTheColourList) {
    // White is the last of the 16 standard colours and black the first. Any other value is
    // reported as -1.
    EXPECT_EQ(StandardColourIndex(0xFFFFFF), 15);
    EXPECT_EQ(StandardColourIndex(0x000000), 0);
    EXPECT_EQ(StandardColourIndex(0x123456), -1);
    EXPECT_EQ(StandardColours().size(), 16);
}

TEST(CardPreviewContent, TheBannerWishPrefersATweetWhoseBannerIsCached) {
    TTwitterTweets tweets(5);
    for (int i = 0; i < tweets.size(); ++i) tweets[i].id = i;
    // The generator is seeded, so the random choices are the same on every run.
    QRandomGenerator random(1);
    const auto onlyThird = [](const TTwitterTweet& t) { return t.id == 3; };
    // When only tweet 3 has a cached banner, the banner wish picks it in every round.
    for (int round = 0; round < 20; ++round)
        EXPECT_EQ(ChooseTweet(tweets, true, onlyThird, random), 3);
    const auto none = [](const TTwitterTweet&) { return false; };
    QSet<qsizetype> seen;
    // When no banner is cached, a random tweet is chosen, so 50 rounds see more than one index.
    for (int round = 0; round < 50; ++round) seen.insert(*ChooseTweet(tweets, true, none, random));
    EXPECT_GT(seen.size(), 1);  // a random tweet when no banner is cached
    EXPECT_FALSE(ChooseTweet({}, false, none, random).has_value());
}

TEST(CardPreviewContent, OnlyAFriendWithABirthdayIsChosen) {
    QRandomGenerator random(2);
    TFacebookFriends friends(4);
    // Four default friends have no birthday, so none is chosen.
    EXPECT_FALSE(ChooseBirthdayFriend(friends, random).has_value());
    friends[2].birthday = 30000;
    for (int round = 0; round < 10; ++round)
        if (const auto chosen = ChooseBirthdayFriend(friends, random)) EXPECT_EQ(*chosen, 2);
}

TEST(CardPreviewRenderer, DrawsTheSampleCardsOffTheMainThreadAndDeliversTheNewestOnly) {
    CardPreviewRenderer renderer;
    QSignalSpy rendered(&renderer, &CardPreviewRenderer::rendered);
    TweetPreviewInput input;
    input.now = 46000;
    input.settings.layout = 1;
    const TTwitterTweet tweet = SampleTweet(input.now, "someone", "A sample tweet");
    // The lambda sets full opacities as well, and they stay in input. The second layout therefore
    // differs only in its background colour.
    const QList<TImageLayout> red = [&] {
        input.settings.backgroundColour = 0x0000FF;
        input.settings.backgroundOpacity = 255;
        input.settings.opacity = 255;
        return TweetPreviewLayouts(tweet, input);
    }();
    // 0xFF0000 holds blue in the high byte. It should appear as Qt's 0x0000FF in the picture.
    input.settings.backgroundColour = 0xFF0000;
    const QList<TImageLayout> blue = TweetPreviewLayouts(tweet, input);
    ASSERT_EQ(red.size(), 1);
    renderer.Render(red, {589, 161});
    // Two renders are queued back to back. Only the second may be delivered, as the count after
    // the wait shows.
    renderer.Render(blue, {589, 161});
    ASSERT_TRUE(rendered.wait(5000));
    QTest::qWait(200);  // a stale red picture, were it delivered, would come by now
    ASSERT_EQ(rendered.size(), 1);
    const QImage preview = rendered.first().first().value<QImage>();
    EXPECT_EQ(preview.size(), QSize(589, 161));
    // The large card (320 x 160) centred: its background shows at the centre, not the corners.
    EXPECT_EQ(QColor(preview.pixel(294, 150)).rgb() & 0xFFFFFF, 0x0000FFu);
    // The corner lies outside the card and stays fully transparent.
    EXPECT_EQ(qAlpha(preview.pixel(2, 2)), 0);
}

TEST(CardPreviewContent, ABirthdayPreviewIsTheMonthHeaderBesideTheCard) {
    BirthdayPreviewInput input;
    input.today = QDate(2024, 3, 10);
    // The month names are just "1" to "12", so the header for 10 March reads "3".
    for (int month = 1; month <= 12; ++month) input.monthNames << QString::number(month);
    const QList<TImageLayout> layouts =
        BirthdayPreviewLayouts(SampleFriend(input.today, "Alex", "Example"), input);
    ASSERT_EQ(layouts.size(), 2);
    EXPECT_EQ(layouts[0].kind, LayoutKind::TextBlock);
    EXPECT_EQ(layouts[0].textBlockInfo.text, "3");
    EXPECT_EQ(layouts[1].kind, LayoutKind::BirthdayCard);
    EXPECT_EQ(layouts[1].birthdayInfo.name, "Alex Example");
    // The card is placed to the right of the month header.
    EXPECT_GT(layouts[1].left, layouts[0].left);
}
