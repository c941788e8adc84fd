// The background page over a real store: it shows what the composer draws for the values it
// finds, opening writes nothing, and each control writes its one value.
#include "FrameBackgroundPage.h"

#include "BackgroundPlan.h"
#include "QtPrinters.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = BackgroundChoice::Kind;

// These tests check FrameBackgroundPage over the frame's Background key in a real store. Read must
// agree with ReadBackgroundPlan for every type, opening must create the key without writing
// values, each setter must write its one value, and Sources must offer the stored photo sources in
// store order. OpenPage builds a page on frame {F} whose translator returns its key unchanged, so
// listed texts show translation keys such as "TDM.DataSourcesList.0.Caption".
const QString FrameKey = QStringLiteral("DesktopBackground\\Frames\\{F}");
const QString BackgroundKey = FrameKey + QStringLiteral("\\Background");

FrameBackgroundPage OpenPage() {
    return FrameBackgroundPage(FrameKey, [](const QString& key) { return key; });
}

// For each background type with nothing else stored, and with every value stored, the page
// shows what the composer makes of the key.
TEST(FrameBackgroundPage, ShowsWhatTheComposerDraws) {
    TempProfile profile;
    // An empty file is created so that photoFileName names a file that exists.
    const QString photo = profile.Root() + QStringLiteral("/photo.jpg");
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const TestStore::Values everything = {{"backgroundTransparentBorder", true},
                                          {"backgroundColorBorder", true},
                                          {"backgroundColor", 0x00332211},
                                          {"backgroundPhotoBorder", true},
                                          {"backgroundPhotoOpacity", 40},
                                          {"backgroundPhotoGrayscale", true},
                                          {"backgroundDataSourceBorder", true},
                                          {"backgroundDataSourceOpacity", 7},
                                          {"backgroundDataSourceGrayscale", true},
                                          {"backgroundDataSourceType", 1},
                                          {"backgroundDataSourceSubframeOrType", 1},
                                          {"backgroundDataSourceRandom", true},
                                          {"backgroundDataSourceGUID", "{S}"}};
    // Eight runs: types 0 to 3, first with only type and photo stored, then with every value as
    // well.
    for (const bool stored : {false, true}) {
        for (int type = 0; type <= 3; ++type) {
            const QString label = QStringLiteral("type %1, values %2").arg(type).arg(stored);
            TestStore::Write(FrameKey);
            TSafeRegistry key =
                TestStore::Write(BackgroundKey, {{"type", type}, {"photoFileName", photo}});
            if (stored)
                for (const auto& [name, value] : everything)
                    TestStore::Write(BackgroundKey, {{name, value}});
            const BackgroundPlan plan = ReadBackgroundPlan(key);
            // A new page reads the same key the composer's plan was read from.
            const BackgroundChoice choice = OpenPage().Read();
            // Compared as ints so a mismatch prints as numbers.
            EXPECT_EQ(int(choice.kind), int(plan.kind)) << qPrintable(label);
            switch (choice.kind) {
                case Kind::Transparent:
                    EXPECT_EQ(choice.transparentBorder, plan.border) << qPrintable(label);
                    break;
                case Kind::Colour:
                    EXPECT_EQ(choice.colourBorder, plan.border) << qPrintable(label);
                    EXPECT_EQ(choice.colour, plan.colour) << qPrintable(label);
                    break;
                case Kind::Photo:
                    EXPECT_EQ(choice.photoBorder, plan.border) << qPrintable(label);
                    EXPECT_EQ(choice.photoOpacity, plan.opacity) << qPrintable(label);
                    EXPECT_EQ(choice.photoGrayscale, plan.grayscale) << qPrintable(label);
                    break;
                case Kind::DataSource:
                    EXPECT_EQ(choice.dataSourceBorder, plan.border) << qPrintable(label);
                    EXPECT_EQ(choice.dataSourceOpacity, plan.opacity) << qPrintable(label);
                    EXPECT_EQ(choice.dataSourceGrayscale, plan.grayscale) << qPrintable(label);
                    // The page's two data-source ticks are inverse to the plan's flags: a fixed
                    // source means not the subframe's own, and "own or transparent" means no
                    // fallback to the chosen source.
                    EXPECT_EQ(!choice.fixedSource, plan.ownSource) << qPrintable(label);
                    EXPECT_EQ(!choice.ownSourceOrTransparent, plan.fallBackToChosen)
                        << qPrintable(label);
                    EXPECT_EQ(choice.random, plan.random) << qPrintable(label);
                    EXPECT_EQ(choice.sourceKey, plan.sourceGUID) << qPrintable(label);
                    break;
            }
            // Removes the whole frame with its Background subkey, so the next run starts from
            // nothing; this path is given with a leading backslash.
            TSafeRegistry().DeleteKey("\\" + FrameKey);
        }
    }
}

TEST(FrameBackgroundPage, OpeningCreatesTheKeyAndWritesNothing) {
    TempProfile profile;
    TestStore::AddDataSource("{S}", FacebookPhotosSource);
    FrameBackgroundPage page = OpenPage();
    // With nothing stored, the page reads the data-source kind and offers the one Facebook source.
    EXPECT_EQ(page.Read().kind, Kind::DataSource);
    EXPECT_EQ(page.Sources().size(), 1);
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey(BackgroundKey, false));
    // The Background key exists afterwards but holds no values.
    EXPECT_TRUE(key.GetValueNames().isEmpty());
}

TEST(FrameBackgroundPage, EachControlWritesItsValue) {
    struct Case {
        const char* name;  // the value written
        std::function<void(FrameBackgroundPage&)> change;
        QVariant expected;
    };
    // Each setter's stored form: true becomes 1, photo opacity 300 is clamped to 255 and
    // data-source opacity 3 is raised to 20. QColor(0x11, 0x22, 0x33) is stored as 0x332211, with
    // red in the low byte.
    const Case cases[] = {
        {"type", [](auto& p) { p.SetKind(Kind::Photo); }, 2},
        {"backgroundTransparentBorder", [](auto& p) { p.SetBorder(Kind::Transparent, true); }, 1},
        {"backgroundColorBorder", [](auto& p) { p.SetBorder(Kind::Colour, true); }, 1},
        {"backgroundPhotoBorder", [](auto& p) { p.SetBorder(Kind::Photo, true); }, 1},
        {"backgroundDataSourceBorder", [](auto& p) { p.SetBorder(Kind::DataSource, true); }, 1},
        {"backgroundColor", [](auto& p) { p.SetColour(QColor(0x11, 0x22, 0x33)); }, 0x332211},
        {"photoFileName", [](auto& p) { p.SetPhotoFileName("/p/a.png"); }, "/p/a.png"},
        {"backgroundPhotoOpacity", [](auto& p) { p.SetPhotoOpacity(300); }, 255},
        {"backgroundPhotoGrayscale", [](auto& p) { p.SetPhotoGrayscale(true); }, 1},
        {"backgroundDataSourceOpacity", [](auto& p) { p.SetDataSourceOpacity(3); }, 20},
        {"backgroundDataSourceGrayscale", [](auto& p) { p.SetDataSourceGrayscale(true); }, 1},
        {"backgroundDataSourceType", [](auto& p) { p.SetFixedSource(true); }, 1},
        {"backgroundDataSourceSubframeOrType", [](auto& p) { p.SetOwnSourceOrTransparent(true); },
         1},
        {"backgroundDataSourceRandom", [](auto& p) { p.SetRandom(true); }, 1},
        {"backgroundDataSourceGUID", [](auto& p) { p.SetSource("{S}"); }, "{S}"},
    };
    for (const Case& c : cases) {
        // A fresh profile per case, so only that case's value can be present.
        TempProfile profile;
        FrameBackgroundPage page = OpenPage();
        c.change(page);
        TSafeRegistry key = TestStore::Write(BackgroundKey);
        // Exactly one value name, so a setter that also wrote anything else fails.
        EXPECT_EQ(key.GetValueNames(), QStringList{c.name});
        // Strings are read as they are, and other values as their integer in text form, so both
        // compare with expected.toString().
        const QString read = key.StringOr(c.name, QString::number(key.IntegerOr(c.name, -1)));
        EXPECT_EQ(read, c.expected.toString()) << c.name;
    }
}

TEST(FrameBackgroundPage, OffersThePhotoSourcesInTheStoresOrder) {
    TempProfile profile;
    TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
    TestStore::AddDataSource("{1 fb}", FacebookPhotosSource, {{"uid", "555"}});
    TestStore::AddDataSource("{2 rss}", RssSource);
    TestStore::AddDataSource("{3 fb without account}", FacebookPhotosSource, {{"uid", "9"}});
    TestStore::AddDataSource("{4 pc}", ComputerPhotosSource, {{"notes", "holidays"}});
    TestStore::AddDataSource("{5 pinterest}", PinterestSource);
    TestStore::AddDataSource("{6 tweets}", TwitterTweetsSource);
    // Expected result: RSS and tweet sources are left out, a Facebook source without a stored
    // account shows "Error", and the others keep the store's order, with their account name or
    // notes after " - ".
    QStringList shown;
    for (const BackgroundSourceEntry& entry : OpenPage().Sources())
        shown << entry.key + " " + entry.text;
    EXPECT_EQ(shown, (QStringList{"{1 fb} TDM.DataSourcesList.0.Caption - Ann",
                                  "{3 fb without account} Error",
                                  "{4 pc} TDM.DataSourcesList.2.Caption - holidays",
                                  "{5 pinterest} TDM.DataSourcesList.6.Caption"}));
}

}  // namespace
