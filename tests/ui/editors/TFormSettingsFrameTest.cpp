// The frame editor's window, driven by keys and mouse offscreen over a real store. The subframe
// editor is the stand-in route, which returns at once as if the user had pressed Esc in it. The
// screen is 1366x768 (Screen1366.json); the scaled run takes a 1920x1080 monitor at 200 %
// (Screen1920.json with QT_SCALE_FACTOR=2).
#include "TFormSettingsFrame.h"

#include "Encodings.h"
#include "FrameStepButtons.h"
#include "ImageButton.h"
#include "PlacementGeometry.h"
#include "QtPrinters.h"
#include "SettingsTextFormat.h"
#include "SubFrameList.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// These tests drive the frame editor window with key clicks, mouse clicks and hand-made drag
// events, then read back what it stored through TestStore. Every test first builds a TempProfile
// and a TDM, seeds keys under DesktopBackground\Frames\{F} and SubFrames, opens the editor on
// frame "{F}" and makes it the active window. Then it checks both the widgets and the stored
// values. Order and Exported read the store back, AnswerNextBox answers a modal box that would
// otherwise block the test, and Child looks up a named control. Scaled picks the checks that hold
// only at a given scale factor.
const QString Frames = QStringLiteral("DesktopBackground\\Frames");
// The one frame the tests open; the editor itself takes the parent path Frames and the name "{F}"
// separately.
const QString FrameKey = Frames + QStringLiteral("\\{F}");

// qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so only an
// exact 2 selects the scaled checks.
bool Scaled() {
    return qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2;
}

// The frame's comma-separated subframe list; the tests read an empty string as "no subframe stored
// yet".
QString Order() {
    return TestStore::Write(FrameKey).StringOr("subFramesOrder");
}

// A text dump of the whole settings database, compared before and after to show whether anything
// at all changed; a failed export yields "?".
QString Exported() {
    return ExportSettings(platform::SettingsDatabase::ForCurrentThread(), QString()).value_or("?");
}

// The frame as the settings window's Add frame stores it: at 0,0 with half the primary
// monitor's size, in device pixels.
void AddFrameAsTheSettingsDo() {
    // Logical screen size times the device pixel ratio; at 200 % a logical 960x540 gives
    // 1920x1080, so the frame stored is 960x540.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize device = screen->size() * screen->devicePixelRatio();
    // No "enabled" value is written here, so any enabled flag found afterwards was written by the
    // editor.
    TestStore::Write(FrameKey, {{"left", 0},
                                {"top", 0},
                                {"width", qRound(device.width() / 2.0)},
                                {"height", qRound(device.height() / 2.0)}});
}

// The tests that send keys to QApplication::focusWidget need the window to be active, since there
// is no focus widget otherwise.
void ShowActive(QWidget& window) {
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Answers the next modal box with a key once it is up, and records its text.
void AnswerNextBox(int key, QString* text = nullptr) {
    // A zero timer fires once an event loop runs, which includes the modal box's own loop, so the
    // answer arrives while the key click that opened the box is still blocked.
    QTimer::singleShot(0, [key, text] {
        QWidget* box = QApplication::activeModalWidget();
        // No box yet: schedule another zero timer rather than loop, so the events that bring the
        // box up can run.
        if (!box) return AnswerNextBox(key, text);
        // Only a QMessageBox has its text recorded; any other modal widget just gets the key.
        if (auto* message = qobject_cast<QMessageBox*>(box); message && text)
            *text = message->text();
        QTest::keyClick(box, Qt::Key(key));
    });
}

template <class Widget>
Widget* Child(const QWidget& window, const char* name) {
    // findChild searches all descendants by object name, so a control is found whichever page
    // holds it.
    auto* child = window.findChild<Widget*>(QLatin1String(name));
    // EXPECT rather than ASSERT, so a missing control is reported by name and null is returned.
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(FrameEditorWindow, KeyboardOnlyANewFrameGetsItsFirstSubFrame) {
    TempProfile profile;
    TDM dm({});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource);
    AddFrameAsTheSettingsDo();
    {
        TFormSettingsFrame editor(dm, Frames, "{F}");
        ShowActive(editor);
        // After activation some control holds focus, and Ctrl+Tab on it switches the tab widget's
        // page.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key_Tab, Qt::ControlModifier);
        ASSERT_EQ(editor.Pages()->currentWidget()->objectName(), "TabSheetSubFrames");
        // A mnemonic clicks its button as a press shown for a moment.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        // Polls the store instead of checking once, and gives up after 2000 ms.
        ASSERT_TRUE(QTest::qWaitFor([] { return !Order().isEmpty(); }, 2000))
            << "Add stored the new subframe";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(editor.isVisible());
    }
    // The editor's scope has ended by now, so these reads show what the window left in the store
    // after it was destroyed.
    TSafeRegistry frame = TestStore::Write(FrameKey);
    // Never seeded, so true here means the editor wrote it.
    EXPECT_TRUE(frame.BoolOr("enabled", false));
    const QStringList order = SplitCommaList(frame.StringOr("subFramesOrder"));
    ASSERT_EQ(order.size(), 1);
    TSafeRegistry subFrame = TestStore::Write("SubFrames\\" + order[0]);
    // The new subframe's defaults: type 1 and enabled, with slot "1" naming "{fb}", the only data
    // source seeded.
    EXPECT_EQ(subFrame.IntegerOr("type", -1), 1);
    EXPECT_TRUE(subFrame.BoolOr("enabled", false));
    EXPECT_EQ(TestStore::Write("SubFrames\\" + order[0] + "\\1").StringOr("dataSourceGUID"),
              "{fb}");
    TSafeRegistry photos = TestStore::Write("SubFrames\\" + order[0] + "\\1\\GeneralPhotos");
    EXPECT_EQ(photos.IntegerOr("numberOfPhotos", -1), 4);
    EXPECT_EQ(photos.IntegerOr("opacity", -1), 255);
    EXPECT_TRUE(photos.BoolOr("borderColorAverage", false));
}

TEST(FrameEditorWindow, ClosingWithoutSubFramesSaysSoOnceAndAddsOne) {
    TempProfile profile;
    TDM dm({});
    AddFrameAsTheSettingsDo();
    TFormSettingsFrame editor(dm, Frames, "{F}");
    ShowActive(editor);
    // With no subframes seeded, the page shows its "no subframes" label.
    auto* none = Child<QLabel>(editor, "LabelNoSubFrames");
    EXPECT_FALSE(none->isHidden());
    EXPECT_EQ(none->text(), dm.Translate("TFormSettingsFrame.LabelNoSubFrames.Caption"));
    QString said;
    AnswerNextBox(Qt::Key_Return, &said);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(said, dm.Translate("TFormSettingsFrame.SubFrameNotFound.Caption"));
    // Answering the box with Return leaves exactly one subframe stored, the label hidden and the
    // window closed.
    EXPECT_EQ(SplitCommaList(Order()).size(), 1);
    EXPECT_TRUE(none->isHidden());
    EXPECT_FALSE(editor.isVisible());
}

// Ctrl+Down in one editor and a drag in another, each over the same three subframes, store the
// same order; a drop below the last entry moves to the end.
TEST(FrameEditorWindow, ADragAndCtrlDownReorderAlike) {
    // Runs one action in a fresh profile over frame {F} listing {A},{B},{C}, and returns the
    // stored order with the number of rows shown. Comparing two such pairs checks both.
    const auto orderAfter = [](const std::function<void(SubFrameList&)>& act) {
        TempProfile profile;
        TDM dm({});
        TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{A}", "{B}", "{C}"});
        for (const char* key : {"{A}", "{B}", "{C}"}) TestStore::AddSubFrame(key, true, 3);
        TFormSettingsFrame editor(dm, Frames, "{F}");
        ShowActive(editor);
        // Index 1 is set directly instead of via Ctrl+Tab, so each run starts on the subframe
        // list.
        editor.Pages()->setCurrentIndex(1);
        auto* list = Child<SubFrameList>(editor, "CheckListBoxDesktopSubFrames");
        list->setFocus();
        act(*list);
        QStringList shown;
        for (int row = 0; row < list->count(); ++row) shown << list->item(row)->text();
        return std::make_pair(Order(), shown.size());
    };
    const auto drop = [](SubFrameList& list, int from, QPoint at) {
        // The mime data for row from; the events only borrow the pointer, so the unique_ptr keeps
        // it alive until all three have been sent.
        std::unique_ptr<QMimeData> data(list.DragData(from));
        // The events a drag within the list brings, as the window hands them on.
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &drop);
        // A refused enter or move would leave the drop unhandled, so all three acceptances are
        // required.
        EXPECT_TRUE(enter.isAccepted() && move.isAccepted() && drop.isAccepted());
    };
    const auto keyed = orderAfter([](SubFrameList& list) {
        list.setCurrentRow(0);
        // Ctrl+Down on row 0 swaps {A} with {B}.
        QTest::keyClick(&list, Qt::Key_Down, Qt::ControlModifier);
    });
    const auto dragged = orderAfter(
        [&drop](SubFrameList& list) { drop(list, 0, list.visualItemRect(list.item(1)).center()); });
    EXPECT_EQ(keyed.first, "{B},{A},{C}");
    EXPECT_EQ(dragged, keyed);
    const auto toTheEnd = orderAfter([&drop](SubFrameList& list) {
        // A point 5 px in and 2 px above the viewport's bottom edge, which this test expects to
        // lie below the last of the three rows; {A} then goes to the end.
        drop(list, 0, {5, list.viewport()->height() - 2});
    });
    EXPECT_EQ(toTheEnd.first, "{B},{C},{A}");
    const auto ctrlUpAtTheTop = orderAfter([](SubFrameList& list) {
        list.setCurrentRow(0);
        // Ctrl+Up on the top row has nowhere to go, so the seeded order stays.
        QTest::keyClick(&list, Qt::Key_Up, Qt::ControlModifier);
    });
    EXPECT_EQ(ctrlUpAtTheTop.first, "{A},{B},{C}");
}

TEST(FrameEditorWindow, SpaceTicksAndDeleteAsksNamingTheSubFrameDefaultNo) {
    TempProfile profile;
    TDM dm({});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{A}", "{B}"});
    TestStore::AddSubFrame("{A}", true, 3);
    // Notes on {A}, which the delete question must quote.
    TestStore::Write("SubFrames\\{A}", {{"notes", "garden"}});
    TestStore::AddSubFrame("{B}", true, 3);
    TFormSettingsFrame editor(dm, Frames, "{F}");
    ShowActive(editor);
    editor.Pages()->setCurrentIndex(1);
    auto* list = Child<SubFrameList>(editor, "CheckListBoxDesktopSubFrames");
    list->setFocus();
    list->setCurrentRow(0);

    QTest::keyClick(list, Qt::Key_Space);
    // Default true in BoolOr, so a missing value would fail; only a stored false passes.
    EXPECT_FALSE(TestStore::Write("SubFrames\\{A}").BoolOr("enabled", true));

    // Enter edits the current entry: the stand-in editor says which one it opened on.
    testing::internal::CaptureStdout();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "subframe editor opened on {A}\n");
    // The editor is shown again once the subframe editor has returned.
    EXPECT_TRUE(editor.isVisible()) << "back in view once the subframe editor closed";

    QString asked;
    // Return takes the box's default button, which must be No: {A} and the order stay as they
    // were.
    AnswerNextBox(Qt::Key_Return, &asked);
    QTest::keyClick(list, Qt::Key_Delete);
    // The question names the subframe by its type and its notes in parentheses.
    EXPECT_TRUE(asked.contains("Computer photos (garden)")) << asked.toStdString();
    EXPECT_TRUE(TestStore::KeyExists("SubFrames\\{A}"));
    EXPECT_EQ(Order(), "{A},{B}");

    // Y answers Yes, so {A}'s key goes, the order drops it and the list keeps one row.
    AnswerNextBox(Qt::Key_Y, nullptr);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_FALSE(TestStore::KeyExists("SubFrames\\{A}"));
    EXPECT_EQ(Order(), "{B}");
    EXPECT_EQ(list->count(), 1);
}

// Opening, turning every page and closing again changes nothing but what opening must write.
TEST(FrameEditorWindow, OpeningAndLookingWritesOnlyTheFramesEnabled) {
    TempProfile profile;
    TDM dm({});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource);
    TestStore::AddDataSource("{pc}", ComputerPhotosSource);
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{A}"});
    TestStore::Write(FrameKey, {{"left", 17}, {"top", 9}, {"width", 300}, {"height", 200}});
    TestStore::AddSubFrame("{A}", true, 1, "{fb}");
    TestStore::Write(FrameKey + "\\Background", {{"type", 3},
                                                 {"backgroundDataSourceGUID", "{pc}"},
                                                 {"backgroundDataSourceOpacity", 90},
                                                 {"backgroundColor", 0x123456}});
    const QString before = Exported();
    {
        TFormSettingsFrame editor(dm, Frames, "{F}");
        ShowActive(editor);
        for (int tab = 0; tab < editor.Pages()->count(); ++tab) {
            editor.Pages()->setCurrentIndex(tab);
            // Lets each page handle being shown before the next page is turned to.
            QApplication::processEvents();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
    EXPECT_EQ(Exported(), before);
}

TEST(FrameEditorWindow, TheBackgroundPairsAreRadiosShowingWhatIsStored) {
    TempProfile profile;
    TDM dm({});
    TestStore::Write(
        FrameKey + "\\Background",
        {{"type", 3}, {"backgroundDataSourceType", 1}, {"backgroundDataSourceSubframeOrType", 0}});
    TFormSettingsFrame editor(dm, Frames, "{F}");
    ShowActive(editor);
    editor.Pages()->setCurrentIndex(2);
    auto* own = Child<QAbstractButton>(editor, "CheckBoxBackgroundDataSourceSubFrame");
    auto* fixed = Child<QAbstractButton>(editor, "CheckBoxBackgroundDataSourceFixed");
    auto* orFixed = Child<QAbstractButton>(editor, "CheckBoxBackgroundDataSourceSubFrameOrFixed");
    // The stored pair reads inverted on the second box: backgroundDataSourceType 1 ticks "fixed",
    // and SubframeOrType 0 ticks "or fixed".
    EXPECT_TRUE(fixed->isChecked());
    EXPECT_FALSE(own->isChecked());
    EXPECT_TRUE(orFixed->isChecked());
    // Clicked 5 px from the left edge at mid-height, so the click lands on the indicator end of
    // the button whatever its width.
    QTest::mouseClick(own, Qt::LeftButton, {}, QPoint(5, own->height() / 2));
    EXPECT_TRUE(own->isChecked());
    EXPECT_FALSE(fixed->isChecked()) << "only one of the pair is ticked";
    TSafeRegistry background = TestStore::Write(FrameKey + "\\Background");
    // Ticking "own" stores backgroundDataSourceType 0.
    EXPECT_EQ(background.IntegerOr("backgroundDataSourceType", -1), 0);
    auto* transparent = Child<QAbstractButton>(editor, "RadioButtonBackgroundTransparent");
    QTest::mouseClick(transparent, Qt::LeftButton, {}, QPoint(5, transparent->height() / 2));
    EXPECT_EQ(background.IntegerOr("type", -1), 0);
}

TEST(FrameEditorWindow, TheFullScreenButtonStoresTheMonitorInDevicePixels) {
    TempProfile profile;
    TDM dm({});
    // A frame away from the origin and smaller than any monitor, so full screen must change all
    // four values.
    TestStore::Write(FrameKey, {{"left", 100}, {"top", 100}, {"width", 400}, {"height", 300}});
    TFormSettingsFrame editor(dm, Frames, "{F}");
    ShowActive(editor);
    auto* fullScreen = Child<ImageButton>(editor, "imagePlusDimensionFullScreen");
    QTest::mouseClick(fullScreen, Qt::LeftButton);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize device = screen->size() * screen->devicePixelRatio();
    TSafeRegistry frame = TestStore::Write(FrameKey);
    EXPECT_EQ(QRect(frame.IntegerOr("left", -1), frame.IntegerOr("top", -1),
                    frame.IntegerOr("width", -1), frame.IntegerOr("height", -1)),
              QRect(QPoint(0, 0), device));
    if (Scaled()) EXPECT_EQ(device, QSize(1920, 1080));
    // Keyboard: Tab reaches the buttons, Space presses them.
    auto* moveCentre = Child<ImageButton>(editor, "imagePlusMoveCenter");
    auto* sizeRight = Child<ImageButton>(editor, "imagePlusDimensionRight");
    // Space on the focused button presses it. Right runs first, so the centring that follows uses
    // the new width.
    sizeRight->setFocus();
    QTest::keyClick(sizeRight, Qt::Key_Space);
    moveCentre->setFocus();
    QTest::keyClick(moveCentre, Qt::Key_Space);
    // After full screen, Right starts again at one eighth of the monitor width, never below
    // MinimumFrameSidePx; for 1920 px that is 240 unless the minimum is larger.
    const int eighth = std::max(qRound(device.width() / 8.0), MinimumFrameSidePx);
    EXPECT_EQ(frame.IntegerOr("width", -1), eighth);
    // Centred by integer division: for 1920 and 240 the left is (1920 - 240) / 2 = 840.
    EXPECT_EQ(frame.IntegerOr("left", -1), (device.width() - eighth) / 2);
}

// Every page fits the screen, names each control for assistive tools and clips no text, at
// 100 % on a 1366x768 screen and at 200 %; the pictures go to the build folder.
TEST(FrameEditorWindow, EveryPageFitsNamesItsControlsAndClipsNoText) {
    TempProfile profile;
    TDM dm({});
    TestStore::Write("Facebook\\Accounts\\555", {{"name", "Ann"}});
    TestStore::AddDataSource("{fb}", FacebookPhotosSource, {{"uid", "555"}});
    TestStore::AddFrame(OutputMode::DesktopBackground, "{F}", true, {"{A}"});
    TestStore::Write(FrameKey, {{"left", 0}, {"top", 0}, {"width", 600}, {"height", 400}});
    TestStore::AddSubFrame("{A}", true, 1, "{fb}");
    TFormSettingsFrame editor(dm, Frames, "{F}");
    // The layout's preferred size is applied before showing, so the size checks see what the
    // window asks for.
    editor.adjustSize();
    ShowActive(editor);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (!Scaled()) {
        // Room for the window's title bar, which height() does not include.
        constexpr int TitleBarPx = 40;
        EXPECT_LE(editor.width(), 1366);
        EXPECT_LE(editor.height() + TitleBarPx, 768);
    }
    // Checked at every scale against the space the primary screen leaves free.
    EXPECT_LE(editor.width(), available.width());
    const QString folder = QDir::currentPath() + "/screenshots";
    QDir().mkpath(folder);
    for (int tab = 0; tab < editor.Pages()->count(); ++tab) {
        editor.Pages()->setCurrentIndex(tab);
        QApplication::processEvents();
        const QString page = editor.Pages()->currentWidget()->objectName();
        editor.grab().save(
            folder +
            QStringLiteral("/TFormSettingsFrame-%1-%2x.png").arg(page).arg(Scaled() ? 2 : 1));
        // Every descendant of the current page, nested ones included.
        for (QWidget* control : editor.Pages()->currentWidget()->findChildren<QWidget*>()) {
            if (!control->isVisible()) continue;
            const std::string name = page.toStdString() + "/" + control->objectName().toStdString();
            if (auto* label = qobject_cast<QLabel*>(control)) {
                // A wrapping label needs the height it takes at its current width. A single-line
                // label needs its size hint both ways, since it cannot reflow.
                const int needed = label->wordWrap() ? label->heightForWidth(label->width())
                                                     : label->sizeHint().height();
                EXPECT_GE(label->height(), needed) << name;
                if (!label->wordWrap())
                    EXPECT_GE(label->width(), label->sizeHint().width()) << name;
            } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
                // Buttons are held to their minimum size hint, which is smaller than the plain
                // size hint.
                EXPECT_GE(button->width(), button->minimumSizeHint().width()) << name;
                EXPECT_GE(button->height(), button->minimumSizeHint().height()) << name;
            }
            // Only named controls that Tab can reach must carry an accessible name; & binds before
            // &&.
            if (control->focusPolicy() & Qt::TabFocus && !control->objectName().isEmpty()) {
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
                // ASSERT ends the test at the first control with no accessibility interface.
                ASSERT_NE(accessible, nullptr) << name;
                EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty()) << name;
            }
        }
    }
}

}  // namespace
