// The pattern every data source editor shares, on a window of its own over a real store: the
// notes and interval, Esc keeping what is stored, the question before a new source that can
// fetch nothing closes, the busy indicator of long work; and the routes that open the editors.
#include "TFormSettingsDataSource.h"

#include "QtPrinters.h"
#include "SourceEditorTesting.h"
#include "TFormSettingsDataSourcesEvernote.h"
#include "TestStore.h"
#include "WindowRoutes.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

// An editor of the shared pattern whose answer to "can it fetch" the test sets.
class ProbeEditor : public TFormSettingsDataSource {
public:
    ProbeEditor(TDM& dm, const QString& name)
        : TFormSettingsDataSource(dm, name, RssSource, nullptr) {
        auto* own = new QLineEdit(OwnArea());
        own->setObjectName(QStringLiteral("EditOwn"));
        FinishBuilding();
    }
    bool canFetch = false;
    int paints = 0;

    using TFormSettingsDataSource::RunBusy;

protected:
    bool CanFetch() override { return canFetch; }
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        TFormSettingsDataSource::paintEvent(event);
    }
};

void Show(QWidget& window) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

// Answers the next question box with the key and counts it.
void AnswerQuestion(int key, int* asked) {
    WhenModal<QMessageBox>([key, asked](QMessageBox& box) {
        ++*asked;
        QTest::keyClick(&box, Qt::Key(key));
    });
}

// Waits on the stop flag, as a stalled request does, and says whether it was stopped.
bool StallUntilStopped(const std::atomic<bool>& stop) {
    const QDeadlineTimer bound(10000);
    while (!stop && !bound.hasExpired()) QThread::msleep(5);
    return stop;
}

}  // namespace

TEST(DataSourceEditor, NotesAndIntervalAreWrittenAsTheyChangeAndEscKeepsThem) {
    Program program;
    TestStore::AddDataSource("{S}", RssSource, {{"notes", "old"}, {"checkInterval", 1800000}});
    ProbeEditor editor(*program.dm, "{S}");
    Show(editor);
    auto* notes = Child<QLineEdit>(editor, "EditNotes");
    auto* interval = Child<QSpinBox>(editor, "SpinEditInterval");
    EXPECT_EQ(notes->text(), "old");
    EXPECT_EQ(interval->value(), 30);
    EXPECT_EQ(interval->accessibleName(), "Check every:");
    notes->selectAll();
    QTest::keyClicks(notes, "news");
    interval->selectAll();
    QTest::keyClicks(interval, "45");
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.isVisible());
    TSafeRegistry key = TestStore::Write("DataSources\\{S}");
    EXPECT_EQ(key.RString("notes"), "news");
    EXPECT_EQ(key.RInteger("checkInterval", -1), 45 * 60000);
}

TEST(DataSourceEditor, TheTypesControlsComeFirstInTheFocusOrder) {
    Program program;
    ProbeEditor editor(*program.dm, "{S}");
    editor.canFetch = true;
    Show(editor);
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(order, (QStringList{"EditOwn", "EditNotes", "SpinEditInterval", "ButtonClose"}));
}

// A new source that can fetch nothing asks before it closes; No stays, Yes closes and keeps the
// source. A stored one, or one that can fetch, closes without a question.
TEST(DataSourceEditor, ClosingANewSourceWithNothingToFetchAsksFirst) {
    const struct {
        bool stored;
        bool canFetch;
        int questions;
    } cases[] = {{false, false, 2}, {true, false, 0}, {false, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", can fetch " << c.canFetch);
        Program program;
        if (c.stored) TestStore::AddDataSource("{S}", RssSource);
        ProbeEditor editor(*program.dm, "{S}");
        editor.canFetch = c.canFetch;
        Show(editor);
        int asked = 0;
        if (c.questions > 0) {
            AnswerQuestion(Qt::Key_Escape, &asked);  // No: stays open
            QTest::keyClick(&editor, Qt::Key_Escape);
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(editor.isVisible());
            AnswerQuestion(Qt::Key_Y, &asked);
        }
        QTest::keyClick(&editor, Qt::Key_Escape);
        EXPECT_EQ(asked, c.questions);
        EXPECT_FALSE(editor.isVisible());
        EXPECT_TRUE(TestStore::KeyExists("DataSources\\{S}"));
    }
}

// Long work runs behind the indicator while the window repaints: Cancel and the time-out answer
// at once and stop the work; finished work hands its result over on the main thread.
TEST(DataSourceEditor, BusyWorkEndsByCancelTimeOutOrItsResult) {
    Program program;
    ProbeEditor editor(*program.dm, "{S}");
    editor.canFetch = true;
    editor.SetBusyTimeout(std::chrono::milliseconds(600));
    Show(editor);

    struct Ending {
        std::optional<BusyOutcome> outcome;
        bool result = false;
        Qt::HANDLE thread = nullptr;
    };
    const auto run = [&editor](Ending& ending, std::function<bool(const std::atomic<bool>&)> work) {
        return editor.RunBusy<bool>(QStringLiteral("Checking"), std::move(work),
                                    [&ending](BusyOutcome outcome, const bool& result) {
                                        ending = {outcome, result, QThread::currentThreadId()};
                                    });
    };

    Ending cancelled;
    std::atomic<bool> stopped{false};
    BusyWork* busy = run(cancelled, [&stopped](const std::atomic<bool>& stop) {
        stopped = StallUntilStopped(stop);
        return true;
    });
    QProgressDialog* indicator = busy->Indicator();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(indicator));
    const int paintsBefore = editor.paints;
    for (int i = 0; i < 5; ++i) {
        editor.update();
        QTest::qWait(30);
    }
    EXPECT_GT(editor.paints, paintsBefore);
    EXPECT_FALSE(cancelled.outcome);
    indicator->findChild<QPushButton*>()->click();
    EXPECT_EQ(cancelled.outcome, BusyOutcome::Cancelled);
    EXPECT_FALSE(cancelled.result);
    EXPECT_EQ(cancelled.thread, QThread::currentThreadId());
    EXPECT_TRUE(QTest::qWaitFor([&] { return stopped.load(); }, 5000));

    Ending timedOut;
    QElapsedTimer clock;
    clock.start();
    run(timedOut, StallUntilStopped);
    EXPECT_TRUE(QTest::qWaitFor([&] { return timedOut.outcome.has_value(); }, 5000));
    EXPECT_EQ(timedOut.outcome, BusyOutcome::TimedOut);
    EXPECT_LT(clock.elapsed(), 3000);

    Ending done;
    run(done, [](const std::atomic<bool>&) { return true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.outcome.has_value(); }, 5000));
    EXPECT_EQ(done.outcome, BusyOutcome::Done);
    EXPECT_TRUE(done.result);
    EXPECT_EQ(done.thread, QThread::currentThreadId());
}

TEST(DataSourceEditor, AnAnswerAfterTheWindowIsGoneIsDropped) {
    Program program;
    bool answered = false;
    std::atomic<bool> stopped{false};
    {
        ProbeEditor editor(*program.dm, "{S}");
        editor.canFetch = true;
        Show(editor);
        editor.RunBusy<bool>(
            QStringLiteral("Checking"),
            [&stopped](const std::atomic<bool>& stop) {
                stopped = StallUntilStopped(stop);
                return true;
            },
            [&answered](BusyOutcome, const bool&) { answered = true; });
        QTest::qWait(50);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return stopped.load(); }, 5000));
    QTest::qWait(50);
    EXPECT_FALSE(answered);
}

TEST(DataSourceRoutes, AddOpensTheEditorOfTheTypeOnANewSourceAndReturnsItsName) {
    Program program;
    WhenModal<TFormSettingsDataSourcesEvernote>(
        [](TFormSettingsDataSourcesEvernote& editor) { QTest::keyClick(&editor, Qt::Key_Escape); });
    const QString name = AddDataSource(*program.dm, EvernoteSource, nullptr);
    ASSERT_EQ(name.size(), 38);
    EXPECT_EQ(
        Exported("DataSources\\" + name),
        QString("[DataSources\\%1]\n\"checkInterval\"=dword:600000\n\"type\"=dword:5\n").arg(name));
}

TEST(DataSourceRoutes, EditOpensTheEditorOfTheStoredTypeAndNothingForOtherNames) {
    Program program;
    TestStore::AddDataSource("{EV}", EvernoteSource, {{"username", "ann"}});
    TestStore::AddDataSource("{ODD}", EvernoteSource, {{"type", 9}});
    QString shown;
    WhenModal<TFormSettingsDataSourcesEvernote>([&shown](TFormSettingsDataSourcesEvernote& editor) {
        shown = editor.DataSourceName() + " " + Child<QLineEdit>(editor, "EditUsername")->text();
        QTest::keyClick(&editor, Qt::Key_Escape);
    });
    EditDataSource(*program.dm, "{EV}", nullptr);
    EXPECT_EQ(shown, "{EV} ann");

    const QString before = Exported("DataSources");
    for (const QString name : {"{ODD}", "{GONE}", "", "{EV}\\x"}) {
        SCOPED_TRACE(name.toStdString());
        EditDataSource(*program.dm, name, nullptr);  // returns at once: no window to close
    }
    EXPECT_EQ(Exported("DataSources"), before);
}
