// The subframe editor as a user drives it: real widgets on the offscreen platform over a real
// store, keys and menu choices, what the store holds afterwards, the card preview redrawn, and
// every page of every type grabbed with nothing clipped (run again at a scale factor of 2).
#include "TFormSettingsSubFrame.h"

#include "PollUntil.h"
#include "SettingsDatabase.h"
#include "SettingsTextFormat.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

const QString Sub = QStringLiteral("{SUB}");

template <class T>
T* Find(QWidget& window, const char* name) {
    T* widget = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

TSafeRegistry Key(const QString& path) {
    TSafeRegistry key;
    EXPECT_TRUE(key.OpenKey(path, false)) << path.toStdString();
    return key;
}

QString Export(const QString& keyPath) {
    return ExportSettings(platform::SettingsDatabase::ForCurrentThread(), keyPath)
        .value_or(QString());
}

// A started data module over the test's profile.
struct Program {
    explicit Program(bool facebookAccount = false) {
        if (facebookAccount) TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
        dm = std::make_unique<TDM>(QStringList());
        dm->StartUp(TDM::UpdateCheckAtStart::None);
    }
    TempProfile profile;
    std::unique_ptr<TDM> dm;
};

std::unique_ptr<TFormSettingsSubFrame> Open(
    TDM& dm, TFormSettingsSubFrame::Opener opener = TFormSettingsSubFrame::Opener::FrameEditor) {
    auto editor = std::make_unique<TFormSettingsSubFrame>(dm, Sub, opener);
    editor->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    return editor;
}

QStringList VisiblePages(QTabWidget& pages) {
    QStringList names;
    for (int i = 0; i < pages.count(); ++i)
        if (pages.isTabVisible(i)) names << pages.widget(i)->objectName();
    return names;
}

}  // namespace

// Escape is sent to the window itself rather than to a focused control, and no control is touched
// first. Even so, the store must afterwards hold an enabled type 1, the first Facebook photos
// source and the photo default of 4.
TEST(SubFrameEditorWindow, EscOnANewSubFrameLeavesTypeOneWithTheFirstSourceAndNothingElse) {
    Program program;
    TestStore::AddDataSource("{FB}", FacebookPhotosSource);
    // The snapshot is taken before the editor opens, so the comparison at the end covers
    // everything that opening and closing the window wrote under DataSources.
    const QString sourcesBefore = Export("DataSources");
    auto editor = Open(*program.dm);
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Key("SubFrames\\" + Sub).RInteger("type", -1), 1);
    EXPECT_TRUE(Key("SubFrames\\" + Sub).RBool("enabled", false));
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\1").RString("dataSourceGUID"), "{FB}");
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\1\\GeneralPhotos").RInteger("numberOfPhotos", -1), 4);
    EXPECT_EQ(Export("DataSources"), sourcesBefore);
    EXPECT_EQ(Export("SubFrames\\" + Sub).count(QLatin1Char('[')), 3);  // no other type's key
}

// Arrow keys on the type list and the slider, with the pages and the store checked after each
// step.
TEST(SubFrameEditorWindow, ArrowsThroughTheTypeListSwitchPagesAndTypeOneKeepsItsValues) {
    Program program;
    auto editor = Open(*program.dm);
    auto* types = Find<QListWidget>(*editor, "ListBoxDesktopSubFrameType");
    auto* pages = Find<QTabWidget>(*editor, "PageControl");
    QStringList captions;
    // The list's captions are read in row order. Row r stands for type r + 1 here, since three
    // Down presses from row 0 end on type 4.
    for (int i = 0; i < types->count(); ++i) captions << types->item(i)->text();
    EXPECT_EQ(captions,
              QStringList({"Facebook photos", "Instagram photos", "Photos on this computer",
                           "Twitter trends", "RSS feed", "Pinterest photos", "Twitter tweets"}));
    EXPECT_EQ(VisiblePages(*pages), QStringList({"TabSheetGeneral", "TabSheetGeneralPhotos"}));

    auto* number = Find<QSlider>(*editor, "TrackBarGeneralPhotosNumber");
    number->setFocus();
    // One Right press moves the slider from its default of 4 to 5. The new value is already in the
    // store on the next line, without the window closing.
    QTest::keyClick(number, Qt::Key_Right);
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\1\\GeneralPhotos").RInteger("numberOfPhotos", -1), 5);

    types->setFocus();
    // Three Down presses from row 0 reach row 3, "Twitter trends". That row is stored as type 4
    // and shows the texts page instead of the photos page.
    for (int i = 0; i < 3; ++i) QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(Key("SubFrames\\" + Sub).RInteger("type", -1), 4);
    EXPECT_EQ(VisiblePages(*pages), QStringList({"TabSheetGeneral", "TabSheetGeneralTexts"}));
    EXPECT_TRUE(editor->windowTitle().endsWith(" - Twitter trends"));
    // One more press reaches "RSS feed" (type 5). It is the only type here that shows all four
    // pages.
    QTest::keyClick(types, Qt::Key_Down);
    EXPECT_EQ(VisiblePages(*pages), QStringList({"TabSheetGeneral", "TabSheetGeneralPhotos",
                                                 "TabSheetGeneralTexts", "TabSheetRSS"}));
    // Home returns to row 0. The 5 written under type 1 is still on the slider and in the store,
    // so switching types did not reset that type's key.
    QTest::keyClick(types, Qt::Key_Home);
    EXPECT_EQ(Key("SubFrames\\" + Sub).RInteger("type", -1), 1);
    EXPECT_EQ(number->value(), 5);
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\1\\GeneralPhotos").RInteger("numberOfPhotos", -1), 5);
}

// Type 2 is the second caption, "Instagram photos". With the Desktop opener the window starts on
// the type's own page, as the next check shows, rather than on TabSheetGeneral.
TEST(SubFrameEditorWindow, AnInstagramSubFrameEndsItsNumberBarAtThirty) {
    Program program;
    TestStore::AddSubFrame(Sub, true, 2);
    auto editor = Open(*program.dm, TFormSettingsSubFrame::Opener::Desktop);
    auto* pages = Find<QTabWidget>(*editor, "PageControl");
    EXPECT_EQ(pages->currentWidget()->objectName(), "TabSheetGeneralPhotos");
    auto* number = Find<QSlider>(*editor, "TrackBarGeneralPhotosNumber");
    number->setFocus();
    // End drives the slider to its maximum, which for this type is 30 rather than the 100 of the
    // other photo types.
    QTest::keyClick(number, Qt::Key_End);
    EXPECT_EQ(number->value(), 30);
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\2\\GeneralPhotos").RInteger("numberOfPhotos", -1), 30);
    EXPECT_EQ(Find<QComboBox>(*editor, "ComboBoxGeneralPhotosPhotoMode")->currentIndex(), 1);
}

TEST(SubFrameEditorWindow, BirthdaysAreOfferedLastWithAFacebookAccount) {
    // Program(true) writes the account 555 named Ann before the data module starts.
    Program program(true);
    auto editor = Open(*program.dm);
    auto* types = Find<QListWidget>(*editor, "ListBoxDesktopSubFrameType");
    // Seven types plus birthdays make eight rows, so birthdays is row 7.
    ASSERT_EQ(types->count(), 8);
    EXPECT_EQ(types->item(7)->text(), "Facebook birthdays");
    // Choosing the row stores the account's uid under type 0 and selects the account by name in
    // the source list.
    types->setCurrentRow(7);
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\0").RString("uid"), "555");
    EXPECT_EQ(Find<QListWidget>(*editor, "ListBoxDataSource")->currentItem()->text(), "Ann");
    // The account has no friends yet: the preview shows the sample friend's cards.
    QSignalSpy drawn(editor.get(), &TFormSettingsSubFrame::previewDrawn);
    Find<QTabWidget>(*editor, "PageControl")->setCurrentIndex(3);
    ASSERT_EQ(Find<QTabWidget>(*editor, "PageControl")->currentWidget()->objectName(),
              "TabSheetFacebookBirthdays");
    ASSERT_TRUE(drawn.wait(5000));
    const QImage preview = editor->BirthdaysPreview();
    // The cards' default background (RGB 02 39 60) in the middle of the preview.
    const QColor middle = preview.pixelColor(preview.width() / 2 + 60, preview.height() / 2 - 20);
    // The checks are ranges rather than an exact colour: red below 60 and blue at least 40 above
    // red, against the stated 02, 39, 60.
    EXPECT_LT(middle.red(), 60);
    EXPECT_GT(middle.blue(), middle.red() + 40);
}

TEST(SubFrameEditorWindow, ATweetCardColourRedrawsThePreview) {
    Program program;
    TestStore::AddSubFrame(Sub, true, 7);
    auto editor = Open(*program.dm, TFormSettingsSubFrame::Opener::Desktop);
    // The tweets page was shown first; its preview may be drawn while the window opens.
    ASSERT_TRUE(PollUntil([&] { return !editor->TweetsPreview().isNull(); }, 5000));
    const QImage before = editor->TweetsPreview();
    auto* background = Find<QToolButton>(*editor, "ColorButtonTwitterTweetsBackground");
    QAction* red = nullptr;
    // The "Red" entry is found by its menu text. If several entries matched, the last would be
    // used.
    for (QAction* action : background->menu()->actions())
        if (action->text() == "Red") red = action;
    ASSERT_NE(red, nullptr);
    red->trigger();
    // Red is stored as 0x0000FF, with red in the low byte. A stored 0x123456 therefore shows as
    // "#563412" in the border colour test.
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\7").RInteger("BackgroundColor", -1), 0x0000FF);
    // The large card's red background at the centre of the preview (the card is opaque there
    // at the default opacities, 220 of 255); a preview of the first colour may still come before.
    const auto centre = [&] {
        const QImage preview = editor->TweetsPreview();
        // The sample point is the horizontal middle, four pixels above the bottom edge. Each call
        // grabs the newest preview.
        return preview.pixelColor(preview.width() / 2, preview.height() - 4);
    };
    // The colour is polled rather than read once, because a preview of the old colour may arrive
    // first. The failure message samples again and prints that colour's name.
    EXPECT_TRUE(PollUntil([&] { return centre().red() > 150 && centre().blue() < 100; }, 5000))
        << qPrintable(centre().name());
    EXPECT_NE(editor->TweetsPreview(), before);
}

// Type 5 with photo mode 2, a fixed border colour and a font name that no installed font has.
TEST(SubFrameEditorWindow, AMissingFontAndAnUnlistedBorderColourShowAsStoredAndStayStored) {
    Program program;
    TestStore::AddSubFrame(Sub, true, 5);
    TestStore::Write("SubFrames\\" + Sub + "\\5\\GeneralPhotos",
                     {{"photoMode", 2}, {"borderColor", 0x123456}, {"borderColorAverage", false}});
    TestStore::Write("SubFrames\\" + Sub + "\\5\\GeneralTexts", {{"fontName", "NoSuchFace"}});
    {
        auto editor = Open(*program.dm);
        auto* font = Find<QComboBox>(*editor, "JvFontComboBoxGeneralTextsFont");
        EXPECT_EQ(font->currentText(), "NoSuchFace (not installed)");
        auto* colour = Find<QComboBox>(*editor, "ColorBoxGeneralPhotosBorderColor");
        // 0x123456 is not in the standard list, so the box shows the stored value itself. The low
        // byte 0x56 comes first as red, giving "#563412".
        EXPECT_EQ(colour->currentText(), "#563412");
        EXPECT_TRUE(colour->isEnabled());
        QTest::keyClick(editor.get(), Qt::Key_Escape);
    }
    // Neither showing a missing font nor showing an unlisted colour rewrites the stored value.
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\5\\GeneralTexts").RString("fontName"), "NoSuchFace");
    EXPECT_EQ(Key("SubFrames\\" + Sub + "\\5\\GeneralPhotos").RInteger("borderColor", -1),
              0x123456);
}

// Every page of every type: each caption fits its place, every control has a name and a
// mnemonic reaches it, and the window with its title bar fits a 1366 x 768 screen.
TEST(SubFrameEditorWindow, EveryPageOfEveryTypeShowsItsTextsWhole) {
    Program program(true);
    // The folder name carries QT_SCALE_FACTOR, or "1" when it is unset, so runs at different
    // scales save their grabs side by side.
    const QString shots = QStringLiteral(TILEVISTA_SCREENSHOT_DIR) + "/subframe-editor-scale" +
                          qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    QDir().mkpath(shots);
    // Type 0 (birthdays) comes last and is offered only because Program(true) wrote an account.
    for (const int type : {1, 2, 3, 4, 5, 6, 7, 0}) {
        // Each round rewrites the same subframe with the next type and opens a new editor. The
        // previous editor is destroyed when the loop body ends.
        TestStore::AddSubFrame(Sub, true, type);
        auto editor = Open(*program.dm);
        auto* pages = Find<QTabWidget>(*editor, "PageControl");
        for (int i = 0; i < pages->count(); ++i) {
            if (!pages->isTabVisible(i)) continue;
            pages->setCurrentIndex(i);
            // The 20 ms wait lets the event loop process the page switch before the grab and the
            // size checks.
            QTest::qWait(20);
            const QString page = pages->widget(i)->objectName();
            SCOPED_TRACE(QString("type %1, %2").arg(type).arg(page).toStdString());
            editor->grab().save(QString("%1/type%2-%3.png").arg(shots).arg(type).arg(page));
            EXPECT_LE(editor->width(), 1366);
            // Forty pixels are allowed for the title bar on a screen 768 pixels high.
            EXPECT_LE(editor->height() + 40, 768);
            // findChildren searches recursively, so controls inside nested group boxes on the page
            // are checked too. Hidden controls are skipped on the next line.
            for (QWidget* widget : pages->widget(i)->findChildren<QWidget*>()) {
                if (!widget->isVisible()) continue;
                const QString name = widget->objectName();
                // A label or button narrower or shorter than its minimum size hint would cut off
                // part of its text.
                if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)) {
                    EXPECT_GE(widget->width(), widget->minimumSizeHint().width())
                        << name.toStdString();
                    EXPECT_GE(widget->height(), widget->minimumSizeHint().height())
                        << name.toStdString();
                }
                // A label with a buddy must carry an '&' mnemonic, and the buddy it reaches needs
                // an accessible name.
                if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
                    EXPECT_TRUE(label->text().contains('&')) << name.toStdString();
                    EXPECT_FALSE(label->buddy()->accessibleName().isEmpty()) << name.toStdString();
                }
                // Only buttons with text are checked. Icon-only buttons have no caption to hold a
                // mnemonic.
                if (auto* button = qobject_cast<QAbstractButton*>(widget);
                    button && !button->text().isEmpty()) {
                    EXPECT_TRUE(button->text().contains('&')) << name.toStdString();
                    EXPECT_FALSE(button->accessibleName().isEmpty()) << name.toStdString();
                }
            }
        }
    }
}

// A type the list cannot offer is shown, not rewritten: birthdays without a Facebook account,
// and a number that names no type (shown as Facebook photos).
TEST(SubFrameEditorWindow, ATypeTheListDoesNotOfferStaysStored) {
    // Each case pairs a stored type number with the pages it must show. Type 0 is checked without
    // any account, and 42 is a number that names no type.
    const struct {
        int stored;
        QStringList pages;
    } cases[] = {
        {0, {"TabSheetGeneral", "TabSheetFacebookBirthdays"}},
        {42, {"TabSheetGeneral", "TabSheetGeneralPhotos"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // A fresh Program per case gives each case its own profile, so the first case's store
        // cannot leak into the second.
        Program program;
        TestStore::AddSubFrame(Sub, true, c.stored);
        {
            auto editor = Open(*program.dm);
            // No row matches the stored type, so the list has no current row, -1.
            EXPECT_EQ(Find<QListWidget>(*editor, "ListBoxDesktopSubFrameType")->currentRow(), -1);
            EXPECT_EQ(VisiblePages(*Find<QTabWidget>(*editor, "PageControl")), c.pages);
            QTest::keyClick(editor.get(), Qt::Key_Escape);
        }
        // After Escape the stored number is unchanged, even though the pages shown for 42 are
        // those of type 1.
        EXPECT_EQ(Key("SubFrames\\" + Sub).RInteger("type", -1), c.stored);
    }
}

TEST(SubFrameEditorWindow, EditDataSourceOpensTheEditorOnTheChosenSource) {
    Program program;
    TestStore::AddDataSource("{FB}", FacebookPhotosSource);
    auto editor = Open(*program.dm);
    // The data-source editor's opening is seen only as a line on standard output. That line names
    // the only source added, {FB}.
    testing::internal::CaptureStdout();
    Find<QAbstractButton>(*editor, "ButtonEditDataSource")->click();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "data source editor opened on {FB}\n");
}
