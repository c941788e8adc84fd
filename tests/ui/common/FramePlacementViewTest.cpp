// The placement view as a user works it, through real mouse and key events on the offscreen
// platform, over a real store.
#include "FramePlacementView.h"

#include "QtPrinters.h"
#include "ScreenMonitors.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// This is the store key under which each frame's rectangle is kept, one subkey per frame id.
const QString DesktopFrames = "DesktopBackground\\Frames";

// Adds an enabled desktop-background frame and stores its left, top, width and height, so the view
// finds it already placed.
void AddPlacedFrame(const QString& frame, const QRect& rect) {
    TestStore::AddFrame(OutputMode::DesktopBackground, frame, true);
    TestStore::Write(DesktopFrames + "\\" + frame, {{"left", rect.x()},
                                                    {"top", rect.y()},
                                                    {"width", rect.width()},
                                                    {"height", rect.height()}});
}

// An absent key gives an empty QRect and an absent value gives -1, so a missing write can be told
// from a written zero.
QRect StoredRect(const QString& frame) {
    TSafeRegistry key;
    if (!key.OpenKey(DesktopFrames + "\\" + frame, false)) return {};
    return QRect(key.IntegerOr("left", -1), key.IntegerOr("top", -1), key.IntegerOr("width", -1),
                 key.IntegerOr("height", -1));
}

// The union of every monitor rectangle, starting from a null QRect, which united() ignores; the
// tests expect drags and keys to be kept within this bound.
QRect VirtualDesktop() {
    QRect desktop;
    for (const platform::WallpaperMonitor& monitor : ScreenMonitors())
        desktop = desktop.united(monitor.rect);
    return desktop;
}

// A view on the desktop background's frames, shown and with the keyboard focus.
struct ShownView {
    // The size is in view pixels, separate from the desktop's own coordinates; the focus is needed
    // so that keyClick events reach the view.
    explicit ShownView(TDM& dm) : view(dm, DesktopFrames) {
        view.resize(800, 500);
        view.show();
        view.activateWindow();
        view.setFocus();
        // EXPECT rather than ASSERT, because a constructor cannot return out of the test; a
        // failure is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    FramePlacementView view;
    // The spies are members after the view, so they are built after it and count every signal from
    // the start; tests compare their sizes with the number of actions taken.
    QSignalSpy written{&view, &FramePlacementView::geometryWritten};
    QSignalSpy edits{&view, &FramePlacementView::editRequested};
    QSignalSpy removals{&view, &FramePlacementView::removeRequested};
    QSignalSpy selections{&view, &FramePlacementView::selectionChanged};
};

// Drags from one point of the view to another in steps, checking after each step that nothing
// was written yet.
void Drag(FramePlacementView& view, QPoint from, QPoint to, const QString& frame) {
    // Taken before the press, so every intermediate step can be compared with the unchanged store.
    const QRect before = StoredRect(frame);
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    constexpr int Steps = 8;
    for (int step = 1; step <= Steps; ++step) {
        // Each step is an even fraction of the path; for example, from (100,100) to (180,100),
        // step 3 moves to 100 + 80*3/8 = 130.
        QTest::mouseMove(&view, from + (to - from) * step / Steps);
        EXPECT_EQ(StoredRect(frame), before) << "written during the drag, at step " << step;
    }
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
}

}  // namespace

// Expected: a plain arrow moves 1 and Shift moves 10; Ctrl resizes by 1; Ctrl+Shift resizes by 10
// but not below 180, so 185 goes to 180 and stays. Left is blocked at the desktop's edge.
TEST(FramePlacementView, KeysMoveAndSizeTheSelectedFrameWritingOncePerPress) {
    const QRect desktop = VirtualDesktop();
    struct Case {
        const char* what;
        QRect start;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int presses;
        QRect expected;
    };
    const Case cases[] = {
        {"Right ten times", {100, 100, 400, 300}, Qt::Key_Right, {}, 10, {110, 100, 400, 300}},
        {"Shift+Down",
         {100, 100, 400, 300},
         Qt::Key_Down,
         Qt::ShiftModifier,
         2,
         {100, 120, 400, 300}},
        {"Ctrl+Right widens",
         {100, 100, 400, 300},
         Qt::Key_Right,
         Qt::ControlModifier,
         3,
         {100, 100, 403, 300}},
        {"Ctrl+Shift+Up at the smallest height",
         {100, 100, 400, 185},
         Qt::Key_Up,
         Qt::ControlModifier | Qt::ShiftModifier,
         2,
         {100, 100, 400, 180}},
        {"Left at the desktop's left edge",
         {desktop.x(), 100, 400, 300},
         Qt::Key_Left,
         {},
         3,
         {desktop.x(), 100, 400, 300}},
    };
    // Each case builds its own profile, store and view, so presses and written signals do not
    // carry over between cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProfile profile;
        TDM dm({});
        AddPlacedFrame("{A}", c.start);
        ShownView shown(dm);
        shown.view.Select("{A}");
        // keyClick sends a press and a release with no auto-repeat, so each is a separate press
        // and must write once, which makes written equal to presses.
        for (int i = 0; i < c.presses; ++i) QTest::keyClick(&shown.view, c.key, c.modifiers);
        EXPECT_EQ(StoredRect("{A}"), c.expected);
        EXPECT_EQ(shown.written.size(), c.presses);
        // The view's accessible description must report the new position as "x, y".
        EXPECT_TRUE(shown.view.accessibleDescription().contains(
            QStringLiteral("%1, %2").arg(c.expected.x()).arg(c.expected.y())));
    }
}

// A held key repeats: the frame follows at once, the store when the key is let go.
TEST(FramePlacementView, AHeldKeyIsWrittenWhenItIsLetGo) {
    TempProfile profile;
    TDM dm({});
    AddPlacedFrame("{A}", {100, 100, 400, 300});
    ShownView shown(dm);
    shown.view.Select("{A}");
    // These events are built by hand to set the autoRepeat flag, which keyClick cannot, imitating
    // a key held down.
    const auto send = [&](QEvent::Type type, bool autoRepeat) {
        QKeyEvent event(type, Qt::Key_Right, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(&shown.view, &event);
    };
    // A first, non-repeated press writes at once: 100 + 1 = 101.
    send(QEvent::KeyPress, false);
    EXPECT_EQ(StoredRect("{A}").x(), 101);
    const QRect before = shown.view.Shown("{A}").frame;
    // Twenty repeated release/press pairs, as a held key delivers them: the shown frame must move,
    // but the store must keep 101.
    for (int i = 0; i < 20; ++i) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    EXPECT_EQ(StoredRect("{A}").x(), 101);
    EXPECT_GT(shown.view.Shown("{A}").frame.x(), before.x());
    // The real release writes the whole run once: 100 + 1 + 20 = 121, which makes two writes in
    // all.
    send(QEvent::KeyRelease, false);
    EXPECT_EQ(StoredRect("{A}"), QRect(121, 100, 400, 300));
    EXPECT_EQ(shown.written.size(), 2);
}

TEST(FramePlacementView, ADragIsWrittenOnceWhenItEndsClampedToTheDesktop) {
    const QRect desktop = VirtualDesktop();
    TempProfile profile;
    TDM dm({});
    AddPlacedFrame("{A}", {100, 100, 400, 300});
    // B is put 500 to the right of the desktop's left edge, so that it lies on the leftmost
    // monitor.
    AddPlacedFrame("{B}", {desktop.x() + 500, 100, 300, 300});
    ShownView shown(dm);

    // Moved past the left edge of the virtual desktop: stored at that edge.
    const QRect frameA = shown.view.Shown("{A}").frame;
    // A is dragged left by three times its drawn width, far past the edge; its stored x must stop
    // at desktop.x() with its size unchanged.
    Drag(shown.view, frameA.center(), frameA.center() - QPoint(frameA.width() * 3, 0), "{A}");
    // Pressing on a frame selects it.
    EXPECT_EQ(shown.view.Selected(), "{A}");
    EXPECT_EQ(StoredRect("{A}"), QRect(desktop.x(), 100, 400, 300));
    EXPECT_EQ(shown.written.size(), 1);

    // Sized from the right edge to far below the smallest width: 180.
    const QRect frameB = shown.view.Shown("{B}").frame;
    // QRect::right() is left + width - 1, so one pixel less lands inside B's right border, where a
    // press sizes instead of moves.
    const QPoint rightEdge(frameB.right() - 1, frameB.center().y());
    // Dragging the right edge left by twice the width would make the width negative; the expected
    // result keeps the left edge and stops the width at 180.
    Drag(shown.view, rightEdge, rightEdge - QPoint(frameB.width() * 2, 0), "{B}");
    EXPECT_EQ(StoredRect("{B}"), QRect(desktop.x() + 500, 100, 180, 300));
    EXPECT_EQ(shown.written.size(), 2);
    // The written signal's first argument is the id of the frame that was stored.
    EXPECT_EQ(shown.written.last().first().toString(), "{B}");
}

// During a drag the still parts are drawn once and the frame over them: each frame must be seen
// where it is, the dragged one where it goes and no longer where it was, drag after drag.
TEST(FramePlacementView, ADraggedFrameIsDrawnWhereItGoes) {
    TempProfile profile;
    TDM dm({});
    // A and B share x and are 400 apart vertically, so horizontal drags never pass over one
    // another.
    AddPlacedFrame("{A}", {100, 100, 200, 200});
    AddPlacedFrame("{B}", {100, 400, 200, 200});
    ShownView shown(dm);
    const QRect a = shown.view.Shown("{A}").frame;
    // Below B, on the monitor: never covered.
    const QPoint empty = shown.view.Shown("{B}").frame.center() + QPoint(0, a.height());
    // Taken before any drag, as the colour of an uncovered place.
    const QColor emptyColour = shown.view.grab().toImage().pixelColor(empty);
    QPoint aAt = a.center(), bAt = shown.view.Shown("{B}").frame.center();
    const QPoint shift(a.width() * 2, 0);
    // The pointers let each drag start from where the earlier drags left that frame: A right, B
    // right, then A back.
    const std::pair<QPoint*, QPoint> drags[] = {{&aAt, shift}, {&bAt, shift}, {&aAt, -shift}};
    for (const auto& [at, by] : drags) {
        SCOPED_TRACE(at == &aAt ? "A" : "B");
        const QPoint& other = at == &aAt ? bAt : aAt;
        QTest::mousePress(&shown.view, Qt::LeftButton, {}, *at);
        QTest::mouseMove(&shown.view, *at + by / 2);
        // Forces a paint at the half-way point, so a stale half-way image would show up in the
        // next grab.
        shown.view.grab();  // painted on the way, as on a display
        QTest::mouseMove(&shown.view, *at + by);
        const QImage during = shown.view.grab().toImage();
        // Neither the starting spot nor the half-way spot may still show the frame; only the new
        // spot and the other frame may.
        EXPECT_EQ(during.pixelColor(*at), emptyColour);
        EXPECT_EQ(during.pixelColor(*at + by / 2), emptyColour);
        EXPECT_NE(during.pixelColor(*at + by), emptyColour);
        EXPECT_NE(during.pixelColor(other), emptyColour);
        QTest::mouseRelease(&shown.view, Qt::LeftButton, {}, *at + by);
        *at += by;
        EXPECT_NE(shown.view.grab().toImage().pixelColor(*at), emptyColour);
    }
    // One write per drag, three in all.
    EXPECT_EQ(shown.written.size(), 3);
}

TEST(FramePlacementView, AMoveSnapsToTheEdgesOfOtherFramesAndMonitors) {
    const QRect desktop = VirtualDesktop();
    TempProfile profile;
    TDM dm({});
    // A's right edge is at +400 and B's left edge at +600, leaving a 200-pixel gap.
    AddPlacedFrame("{A}", {desktop.x() + 100, 100, 300, 300});
    AddPlacedFrame("{B}", {desktop.x() + 600, 100, 200, 200});
    ShownView shown(dm);
    const QRect a = shown.view.Shown("{A}").frame;
    const QRect b = shown.view.Shown("{B}").frame;
    // A's right edge dragged to 2 view pixels short of B's left edge: they meet.
    const QPoint start = a.center();
    // The drag leaves A's right edge 2 view pixels short of B and 3 pixels low; the store is
    // expected to hold x +300, so A's right edge meets B at +600 and y stays 100.
    Drag(shown.view, start, start + QPoint(b.left() - (a.left() + a.width()) - 2, 3), "{A}");
    EXPECT_EQ(StoredRect("{A}"), QRect(desktop.x() + 300, 100, 300, 300));

    // B dragged to 3 view pixels short of the monitor's right edge: it ends on it.
    const QRect monitor = ScreenMonitors().first().rect;
    // Read again, because B is shown only now; b still serves as the scale reference, since B has
    // not moved yet.
    const QRect movedB = shown.view.Shown("{B}").frame;
    // b.width() / 200.0 is view pixels per stored pixel; the monitor's right edge is measured from
    // B's stored left, desktop.x() + 600, and converted with it.
    const int monitorRightInView =
        b.left() + int((monitor.x() + monitor.width() - (desktop.x() + 600)) * b.width() / 200.0);
    Drag(shown.view, movedB.center(),
         movedB.center() + QPoint(monitorRightInView - (movedB.left() + movedB.width()) - 3, 0),
         "{B}");
    // B ends with its right edge on the monitor's right edge, so its left is that edge minus 200.
    EXPECT_EQ(StoredRect("{B}"), QRect(monitor.x() + monitor.width() - 200, 100, 200, 200));
}

TEST(FramePlacementView, AFrameOutsideEveryMonitorIsDrawnAtTheEdgeAndCanBeTakenBack) {
    TempProfile profile;
    TDM dm({});
    // This place is expected to be beyond every monitor.
    AddPlacedFrame("{FAR}", {20000, 20000, 300, 300});
    ShownView shown(dm);
    const QRect drawn = shown.view.Shown("{FAR}").frame;
    ASSERT_FALSE(drawn.isEmpty());
    // Though stored far away, the frame must be drawn wholly inside the view.
    EXPECT_TRUE(shown.view.rect().contains(drawn)) << "drawn at " << drawn.x() << "," << drawn.y();

    // Drawn where it is said to be: its middle differs from an empty place on the monitor.
    const QImage picture = shown.view.grab().toImage();
    // An inset corner point of the view, taken as an empty place to compare colours against.
    const QRect monitor = shown.view.rect().adjusted(40, 40, -40, -40);
    EXPECT_NE(picture.pixelColor(drawn.center()), picture.pixelColor(monitor.topLeft()));

    // A click selects and sends one selection signal, but writes nothing.
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, drawn.center());
    EXPECT_EQ(shown.view.Selected(), "{FAR}");
    ASSERT_EQ(shown.selections.size(), 1);
    // The description reports the stored coordinates, not the drawn ones.
    EXPECT_TRUE(shown.view.accessibleDescription().contains("20000"));
    EXPECT_EQ(shown.written.size(), 0);  // a click is no move

    // A small drag from its drawn place must store it back somewhere on the virtual desktop.
    Drag(shown.view, drawn.center(), drawn.center() - QPoint(40, 40), "{FAR}");
    EXPECT_TRUE(VirtualDesktop().intersects(StoredRect("{FAR}")))
        << "stored at " << StoredRect("{FAR}").x() << "," << StoredRect("{FAR}").y();
}

TEST(FramePlacementView, EditAndRemoveAreAskedForAndLookingWritesNothing) {
    TempProfile profile;
    TDM dm({});
    AddPlacedFrame("{A}", {100, 100, 500, 400});
    // BARE has no rectangle, only its enabled value.
    TestStore::AddFrame(OutputMode::DesktopBackground, "{BARE}", true);  // no rectangle stored
    ShownView shown(dm);
    const FramePlacementView::ShownFrame a = shown.view.Shown("{A}");
    ASSERT_FALSE(a.editButton.isEmpty());
    ASSERT_FALSE(a.removeButton.isEmpty());

    // Edit button, Remove button, double click (edit), Return (edit) and Delete (remove): three
    // edits and two removals of A expected.
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, a.editButton.center());
    QTest::mouseClick(&shown.view, Qt::LeftButton, {}, a.removeButton.center());
    QTest::mouseDClick(&shown.view, Qt::LeftButton, {}, a.frame.center());
    QTest::keyClick(&shown.view, Qt::Key_Return);
    QTest::keyClick(&shown.view, Qt::Key_Delete);
    // PageDown moves the selection on to the next frame, BARE.
    QTest::keyClick(&shown.view, Qt::Key_PageDown);
    EXPECT_EQ(shown.view.Selected(), "{BARE}");
    QTest::keyClick(&shown.view, Qt::Key_Return);
    // Reloading must write nothing either.
    shown.view.Reload();

    QStringList edits, removals;
    for (const QList<QVariant>& args : shown.edits) edits << args.first().toString();
    for (const QList<QVariant>& args : shown.removals) removals << args.first().toString();
    EXPECT_EQ(edits, QStringList({"{A}", "{A}", "{A}", "{BARE}"}));
    EXPECT_EQ(removals, QStringList({"{A}", "{A}"}));
    EXPECT_EQ(shown.written.size(), 0);
    EXPECT_EQ(StoredRect("{A}"), QRect(100, 100, 500, 400));
    TSafeRegistry bare;
    ASSERT_TRUE(bare.OpenKey(DesktopFrames + "\\{BARE}", false));
    // BARE's key still holds only "enabled", so selecting or editing it stored no rectangle.
    EXPECT_EQ(bare.GetValueNames(), QStringList({"enabled"}));
}

TEST(FramePlacementView, ShowOnlyKeepsOneFrameAndReloadFollowsTheStore) {
    TempProfile profile;
    TDM dm({});
    AddPlacedFrame("{A}", {100, 100, 300, 300});
    AddPlacedFrame("{B}", {500, 100, 300, 300});
    ShownView shown(dm);
    shown.view.Select("{B}");
    // Hiding B, which was selected, must clear the selection.
    shown.view.ShowOnly("{A}");
    EXPECT_TRUE(shown.view.Shown("{B}").frame.isEmpty());
    EXPECT_EQ(shown.view.Selected(), "");  // the selected frame went from view
    shown.view.Select("{B}");              // not shown: cannot be selected
    EXPECT_EQ(shown.view.Selected(), "");
    // The one frame has no Edit or Remove of its own: neither drawn nor reached by keys or mouse.
    shown.view.Select("{A}");
    const FramePlacementView::ShownFrame only = shown.view.Shown("{A}");
    EXPECT_TRUE(only.editButton.isEmpty());
    EXPECT_TRUE(only.removeButton.isEmpty());
    QTest::keyClick(&shown.view, Qt::Key_Return);
    QTest::keyClick(&shown.view, Qt::Key_Delete);
    QTest::mouseDClick(&shown.view, Qt::LeftButton, {}, only.frame.center());
    EXPECT_EQ(shown.edits.size() + shown.removals.size(), 0);

    // Another window moves the frame and asks the view to follow.
    const QRect before = shown.view.Shown("{A}").frame;
    // Only the left value is changed, from 100 to 200; Reload must pick it up and draw A further
    // right.
    TestStore::Write(DesktopFrames + "\\{A}", {{"left", 200}});
    shown.view.Reload();
    EXPECT_GT(shown.view.Shown("{A}").frame.x(), before.x());
    // An empty id shows every frame again.
    shown.view.ShowOnly("");
    EXPECT_FALSE(shown.view.Shown("{B}").frame.isEmpty());
}

TEST(FramePlacementView, EachFrameIsAnItemToAssistiveTechnology) {
    TempProfile profile;
    TDM dm({});
    // A has a sub-frame and notes but no rectangle; its accessible name is expected to begin with
    // its notes in parentheses.
    TestStore::AddSubFrame("{S}", true, 1);
    TestStore::AddFrame(OutputMode::DesktopBackground, "{A}", true, {"{S}"});
    TestStore::Write(DesktopFrames + "\\{A}", {{"notes", "left side"}});
    AddPlacedFrame("{B}", {400, 100, 300, 300});
    ShownView shown(dm);
    shown.view.Select("{B}");

    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&shown.view);
    ASSERT_NE(view, nullptr);
    // The view is a list whose children are the frames in order, A first and B second.
    EXPECT_EQ(view->role(), QAccessible::List);
    EXPECT_EQ(view->text(QAccessible::Name), "Frame placement");
    ASSERT_EQ(view->childCount(), 2);
    QAccessibleInterface* a = view->child(0);
    QAccessibleInterface* b = view->child(1);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->text(QAccessible::Name).startsWith("(left side) 1:"))
        << a->text(QAccessible::Name).toStdString();
    EXPECT_EQ(b->text(QAccessible::Description), "400, 100, 300 × 300");
    EXPECT_EQ(view->indexOfChild(b), 1);
    EXPECT_FALSE(a->state().selected);
    EXPECT_TRUE(b->state().selected);
    EXPECT_TRUE(b->state().focused);
    EXPECT_EQ(view->focusChild(), b);
    const QRect drawn = shown.view.Shown("{B}").frame;
    // Child rectangles are in global screen coordinates, hence mapToGlobal on the drawn frame.
    EXPECT_EQ(b->rect(), QRect(shown.view.mapToGlobal(drawn.topLeft()), drawn.size()));
    // childAt also takes global coordinates.
    EXPECT_EQ(view->childAt(b->rect().center().x(), b->rect().center().y()), b);

    QTest::keyClick(&shown.view, Qt::Key_Right);
    EXPECT_EQ(b->text(QAccessible::Description), "401, 100, 300 × 300");
    EXPECT_TRUE(shown.view.accessibleDescription().contains("401, 100, 300 × 300"));
    // The frame is deleted straight from the store; after Reload the list loses it and the old
    // interface must report itself invalid.
    ASSERT_TRUE(FrameStore().DeleteFrame(OutputMode::DesktopBackground, "{B}", false));
    shown.view.Reload();
    EXPECT_EQ(view->childCount(), 1);
    EXPECT_FALSE(b->isValid());
}
