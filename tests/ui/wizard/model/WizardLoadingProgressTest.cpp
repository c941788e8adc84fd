/*
 * Tests for WizardLoadingProgress, driven from a fake ProgramState whose hooks the tests change
 * between calls. Each test builds a progress object from a plan of sub-frames, the hooks and a
 * translator. It then calls Check with growing timestamps and compares the lines, status text,
 * ready/total counts and finished flag of each returned step. The Keyed translator makes each line
 * show the key and placeholders it used, while ShippedEnglish checks that real English text exists
 * for every key the page can write.
 */
#include "WizardLoadingProgress.h"

#include "ShippedEnglish.h"

#include <QSet>

#include <gtest/gtest.h>

#include <chrono>
#include <utility>

namespace {

using namespace std::chrono_literals;

// The running program as the loading page sees it; tests change it between checks.
struct ProgramState {
    // Read by the first hook on every Check; tests flip it to let the accounts finish loading.
    bool accountsLoading = false;
    // Counts calls of the refresh hook; the tests expect one refresh at most per progress object.
    int refreshes = 0;
    // Sources that the readiness hook reports as ready; tests insert into it between checks.
    QSet<QString> ready;

    // The lambdas capture this, so the ProgramState must outlive the progress object holding them;
    // the fourth gives each source the name "source X", so expected lines show which name was
    // used.
    WizardLoadingHooks Hooks() {
        return {
            [this] { return accountsLoading; },
            [this] { ++refreshes; },
            [this](const QString& source) { return ready.contains(source); },
            [](const QString& source) { return QStringLiteral("source ") + source; },
        };
    }
};

// Writes keys and placeholders, so lines show what was looked up.
QString Keyed(const QString& key, const QStringList& placeholders) {
    // Example: key "TFormWizard.loading.1" with placeholder "<#name>=source A" gives
    // "TFormWizard.loading.1 <#name>=source A"; with no placeholders the bare key is returned, as
    // for the loadingImages line.
    return placeholders.isEmpty() ? key
                                  : key + QLatin1Char(' ') + placeholders.join(QLatin1Char(' '));
}

// Four entries, two of them type 1 for the same source A, and one type 0 carrying uid 1001 and the
// name Ann. Every entry gets its own line, yet the status total is 3, so the tests expect a
// repeated source to be counted once.
const QList<WizardPlannedSubFrame> FacebookPlan = {
    {1, QStringLiteral("A"), {}},
    {1, QStringLiteral("A"), {}},
    {0, QStringLiteral("1001"), QStringLiteral("Ann")},
    {5, QStringLiteral("B"), {}},
};

TEST(WizardLoadingProgress, WaitsForTheAccountsThenReportsEachSubFrameOnce) {
    ProgramState program;
    program.accountsLoading = true;
    // Starting with the accounts still loading holds back the refresh and every loaded line.
    WizardLoadingProgress progress(FacebookPlan, program.Hooks(), Keyed);

    // The accounts still load: everything is announced, nothing refreshed, nothing done, not
    // even the birthdays.
    WizardLoadingStep step = progress.Check(0ms);
    EXPECT_EQ(step.lines, (QStringList{"TFormWizard.loading.1 <#name>=source A",
                                       "TFormWizard.loading.1 <#name>=source A",
                                       "TFormWizard.loading.0 <#name>=Ann",
                                       "TFormWizard.loading.5 <#name>=source B"}));
    EXPECT_EQ(step.status, "TFormWizard.loadingStatus <#ready>=0 <#total>=3");
    EXPECT_FALSE(step.finished);
    EXPECT_EQ(program.refreshes, 0);

    // Nothing changed since the last Check, so no lines come; lines only report changes.
    step = progress.Check(500ms);
    EXPECT_TRUE(step.lines.isEmpty());
    EXPECT_EQ(program.refreshes, 0);

    // The accounts are loaded: the refresh is asked for once, the birthdays are done at once.
    program.accountsLoading = false;
    // The type 0 entry is named by its third field ("Ann", not "source 1001") and counts as done
    // once the accounts load, without asking the readiness hook.
    step = progress.Check(1000ms);
    EXPECT_EQ(step.lines, QStringList{"TFormWizard.loaded.0 <#name>=Ann"});
    EXPECT_EQ(step.status, "TFormWizard.loadingStatus <#ready>=1 <#total>=3");
    EXPECT_EQ(std::pair(step.ready, step.total), std::pair(1, 3)) << "the bar follows the line";
    EXPECT_EQ(program.refreshes, 1);

    // Making A ready completes both A entries in one Check, but raises the ready count by only
    // one, from 1 to 2.
    program.ready.insert(QStringLiteral("A"));
    step = progress.Check(1500ms);
    EXPECT_EQ(step.lines, (QStringList{"TFormWizard.loaded.1 <#name>=source A",
                                       "TFormWizard.loaded.1 <#name>=source A"}));
    EXPECT_EQ(step.status, "TFormWizard.loadingStatus <#ready>=2 <#total>=3");
    EXPECT_FALSE(step.finished);

    step = progress.Check(2000ms);
    EXPECT_TRUE(step.lines.isEmpty());

    program.ready.insert(QStringLiteral("B"));
    // The last source to get ready finishes the step, and the loadingImages line is appended after
    // its loaded line.
    step = progress.Check(2500ms);
    EXPECT_EQ(step.lines,
              (QStringList{"TFormWizard.loaded.5 <#name>=source B", "TFormWizard.loadingImages"}));
    EXPECT_EQ(step.status, "TFormWizard.loadingStatus <#ready>=3 <#total>=3");
    EXPECT_TRUE(step.finished);
    EXPECT_EQ(program.refreshes, 1);

    // A check that comes late changes nothing.
    step = progress.Check(3000ms);
    EXPECT_TRUE(step.lines.isEmpty());
    // Once finished, the step stays finished.
    EXPECT_TRUE(step.finished);
}

TEST(WizardLoadingProgress, OnlyBirthdaysFinishAtTheFirstCheck) {
    ProgramState program;
    // One birthday entry and accounts not loading: the first Check finishes at once, with three
    // lines whose first two name Ann but differ. With real English the status reads "1 of 1
    // sources ready".
    WizardLoadingProgress progress({{0, QStringLiteral("1001"), QStringLiteral("Ann")}},
                                   program.Hooks(), ShippedEnglish());
    const WizardLoadingStep step = progress.Check(0ms);
    EXPECT_EQ(step.lines.size(), 3);
    EXPECT_TRUE(step.lines.at(0).contains(QStringLiteral("Ann"))) << step.lines.at(0).toStdString();
    EXPECT_TRUE(step.lines.at(1).contains(QStringLiteral("Ann")));
    EXPECT_NE(step.lines.at(0), step.lines.at(1));
    EXPECT_EQ(step.status, QStringLiteral("1 of 1 sources ready"));
    EXPECT_TRUE(step.finished);
}

// A source that never gets ready, or accounts that never finish loading, hold the wizard no
// longer than the limit: what is left is named once as loading on in the background.
TEST(WizardLoadingProgress, GivesUpWaitingAfterTwoMinutes) {
    // Per case: whether the accounts stay loading, the lines expected from the Check at the limit,
    // and the refresh count expected by then.
    struct {
        const char* name;
        bool accountsLoading;
        QStringList lastLines;
        int refreshes;
    } const cases[] = {
        {"ASourceNeverReady",
         false,
         {"TFormWizard.loadingInBackground <#name>=source B", "TFormWizard.loadingImages"},
         1},
        {"AccountsNeverLoaded",
         true,
         {"TFormWizard.loaded.1 <#name>=source A", "TFormWizard.loaded.1 <#name>=source A",
          "TFormWizard.loaded.0 <#name>=Ann", "TFormWizard.loadingInBackground <#name>=source B",
          "TFormWizard.loadingImages"},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh ProgramState per case, with A already ready, so only B, and in the second case
        // the birthday entry, can still be pending.
        ProgramState program;
        program.accountsLoading = c.accountsLoading;
        program.ready.insert(QStringLiteral("A"));
        WizardLoadingProgress progress(FacebookPlan, program.Hooks(), Keyed);
        // A start far from zero shows that the limit is counted from the first Check, not from
        // time zero.
        const auto start = 7000000ms;
        progress.Check(start);
        WizardLoadingStep step;
        // Checks every 500ms up to just before the limit must all leave the step unfinished.
        for (auto now = start + 500ms; now < start + WizardLoadingProgress::GiveUpAfter;
             now += 500ms) {
            step = progress.Check(now);
            ASSERT_FALSE(step.finished) << now.count();
        }
        // Exactly at start + GiveUpAfter the step finishes. In AccountsNeverLoaded the refresh is
        // still made once, A and Ann are reported loaded, and B is named as loading in the
        // background; either way the status stays at 2 of 3.
        step = progress.Check(start + WizardLoadingProgress::GiveUpAfter);
        EXPECT_EQ(step.lines, c.lastLines);
        EXPECT_TRUE(step.finished);
        EXPECT_EQ(step.status, "TFormWizard.loadingStatus <#ready>=2 <#total>=3");
        EXPECT_EQ(program.refreshes, c.refreshes);
    }
}

// Every line the loading page writes has its English text.
TEST(WizardLoadingProgress, EveryLineHasItsEnglishText) {
    const WizardTranslate english = ShippedEnglish();
    QStringList keys = {WizardLoadingProgress::StatusKey, WizardLoadingProgress::InBackgroundKey,
                        WizardLoadingProgress::LoadingImagesKey};
    // Each listed type needs both a loading and a loaded key.
    for (int type : {0, 1, 2, 3, 5, 6, 7}) {
        keys.append(QStringLiteral("TFormWizard.loading.%1").arg(type));
        keys.append(QStringLiteral("TFormWizard.loaded.%1").arg(type));
    }
    // ShippedEnglish returning the key itself marks a missing text, so every key must translate to
    // something different.
    for (const QString& key : keys) EXPECT_NE(english(key, {}), key) << key.toStdString();
}

}  // namespace
