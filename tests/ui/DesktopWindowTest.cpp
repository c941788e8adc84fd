// The desktop window on the offscreen platform: its per-monitor controls, the error line that an
// account problem brings, and Esc.
#include "TFormDesktop.h"

#include "ImageButton.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

TEST(DesktopWindow, ButtonsAndLinesStandOnTheMonitorAndShowWhenAsked) {
    TempProfile profile;
    TestStore::Write("DesktopBackground", {{"enabled", false}});  // no cycles here
    TDM dm({});
    TFormDesktop desktop(dm, OutputMode::DesktopBackground);
    desktop.LoadSettings();
    desktop.ShowOnDesktop();
    const QRect monitor = QGuiApplication::primaryScreen()->geometry();

    const QList<ImageButton*> buttons = desktop.findChildren<ImageButton*>();
    // Index order is relied on below: close, minimise, settings, play.
    ASSERT_EQ(buttons.size(), 4) << "close, minimise, settings, play";
    const QSize side = buttons[0]->size();
    EXPECT_EQ(side, QSize(32, 32)) << "the size of the normal picture";
    // Close at the top-right corner; minimise left of it; settings below that; play below close.
    EXPECT_EQ(buttons[0]->geometry().topRight(), QPoint(monitor.width() - 1, 0));
    EXPECT_EQ(buttons[1]->geometry().topRight(), QPoint(monitor.width() - 1 - side.width(), 0));
    // The settings button sits one button-height down, two button-widths in from the right edge.
    EXPECT_EQ(buttons[2]->pos(), QPoint(monitor.width() - 2 * side.width(), side.height()));
    EXPECT_EQ(buttons[3]->pos(), QPoint(monitor.width() - side.width(), side.height()));
    // The buttons stay hidden until SetControlsShown(true).
    for (const ImageButton* button : buttons) EXPECT_FALSE(button->isVisible());
    desktop.SetControlsShown(true);
    for (const ImageButton* button : buttons) EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(desktop.ControlsShown());

    QSignalSpy problems(&dm, &TDM::accountProblem);
    dm.ReportAccountProblem("Facebook", "Ann");
    ASSERT_EQ(problems.size(), 1);
    // The signal's second argument is the warning flag; its first argument, a string list, fills
    // the title text below.
    EXPECT_TRUE(problems.first().at(1).toBool()) << "the warning is on by default";
    desktop.ShowError(
        dm.Translate("TDM.error.InvalidAccount.Title", problems.first().at(0).toStringList()));
    bool shown = false;
    for (const QLabel* line : desktop.findChildren<QLabel*>())
        if (line->isVisible() && line->text() == "The Facebook account Ann stopped working")
            shown = true;
    EXPECT_TRUE(shown);

    // Once the setting is off, the next report carries the flag as false.
    TestStore::Write("General", {{"WarningIfAccountHasAProblem", false}});
    dm.ReportAccountProblem("Facebook", "Ann");
    EXPECT_FALSE(problems.last().at(1).toBool());

    QSignalSpy toTray(&desktop, &TFormDesktop::minimizedToTray);
    // Esc sends the window to the tray and moves it to the OffScreen coordinates instead of
    // closing it.
    QTest::keyClick(&desktop, Qt::Key_Escape);
    EXPECT_EQ(toTray.size(), 1);
    EXPECT_FALSE(desktop.OnScreen());
    EXPECT_EQ(desktop.pos(), QPoint(TFormDesktop::OffScreen, TFormDesktop::OffScreen));
}
