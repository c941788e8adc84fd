// Every page of the wizard on a 1366x768 screen (and, run again with QT_SCALE_FACTOR=2, on a
// screen of twice that at 200 %): the window fits with its title bar, no caption is cut, every
// control has an accessible name and a mnemonic, and no two controls on a page share one. Each
// page's picture is kept in the folder that TILEVISTA_SCREENSHOTS names, when it is set.
#include "TFormWizard.h"

#include "QtPrinters.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "WindowTextChecks.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a window manager adds around the window: the title bar and the borders.
constexpr int TitleBarPx = 40;
constexpr int BorderPx = 8;

// The letter after a caption's "&" ("&&" is a plain "&"); none without one.
QChar Mnemonic(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

// The letters that more than one control on view answers to.
QStringList SharedMnemonics(QWidget* window) {
    QMap<QChar, QStringList> owners;
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isVisible() && !Mnemonic(button->text()).isNull())
            owners[Mnemonic(button->text())] << button->objectName();
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisible() && label->buddy() && !Mnemonic(label->text()).isNull())
            owners[Mnemonic(label->text())] << label->objectName();
    QStringList shared;
    for (auto it = owners.begin(); it != owners.end(); ++it)
        if (it.value().size() > 1) shared << QString(it.key()) + ": " + it.value().join(", ");
    return shared;
}

}  // namespace

TEST(WizardLayout, EveryPageFitsTheScreenAndShowsEveryCaptionWhole) {
    TempProfile profile;
    TestStore::Write("Facebook\\Accounts\\11", {{"name", "Ann Example"}});
    TestStore::Write("Instagram\\Accounts\\22",
                     {{"username", "bea"}, {"full_name", "Bea Example"}});
    TDM dm({});
    TFormWizard wizard(dm);
    wizard.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wizard));

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString shots = qEnvironmentVariable("TILEVISTA_SCREENSHOTS");
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    const char* const names[] = {"sources",   "facebook", "instagram",       "twitter",
                                 "pinterest", "rss",      "computer-photos", "loading"};
    for (int page = 0; page < wizard.PageControlMaster()->count(); ++page) {
        wizard.PageControlMaster()->setCurrentIndex(page);
        QTest::qWait(50);
        const QString name = QStringLiteral("wizard-%1-at-%2").arg(names[page], scale);
        SCOPED_TRACE(name.toStdString());
        EXPECT_LE(wizard.width() + 2 * BorderPx, screen.width());
        EXPECT_LE(wizard.height() + TitleBarPx + BorderPx, screen.height());
        const QImage picture = wizard.grab().toImage();
        EXPECT_FALSE(picture.isNull());
        if (!shots.isEmpty()) {
            QDir().mkpath(shots);
            picture.save(shots + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
        EXPECT_EQ(CutCaptions(&wizard), QStringList());
        EXPECT_EQ(UnnamedControls(&wizard), QStringList());
        EXPECT_EQ(SharedMnemonics(&wizard), QStringList());
    }
}
