#pragma once

#include "WizardPlan.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

// What the loading page learns from the running program, so tests can drive it. Every hook is
// required.
struct WizardLoadingHooks {
    // A chosen Facebook account still loads its friends, or a chosen Instagram account its follows.
    std::function<bool()> accountsLoading;
    // Marks the data sources in use and refreshes the due ones.
    std::function<void()> refreshSources;
    // The data module holds an entry for the source that is not busy.
    std::function<bool(const QString& source)> sourceReady;
    // The source's short display text.
    std::function<QString(const QString& source)> displayText;
};

// One check of the loading page: the lines to add to the page's log, the status line, and
// whether the wizard is to close (after CloseDelay).
struct WizardLoadingStep {
    QStringList lines;
    QString status;
    int ready = 0;  // the sources ready so far, for the page's progress bar
    int total = 0;  // all the planned subframes' sources
    bool finished = false;
};

// The loading page's logic over the planned subframes: waits while the accounts load, asks once
// for the sources' refresh, announces each subframe once and reports each done once. A source
// that is not ready within GiveUpAfter is reported as loading on in the background and the
// wizard finishes, so a source that never answers cannot hold it open.
class WizardLoadingProgress {
public:
    static constexpr std::chrono::milliseconds CheckInterval{500};
    static constexpr std::chrono::milliseconds CloseDelay{10000};
    static constexpr std::chrono::milliseconds GiveUpAfter{120000};

    // Placeholders "<#ready>" and "<#total>": the sources ready so far and all of them.
    static constexpr const char* StatusKey = "TFormWizard.loadingStatus";
    // Placeholder "<#name>": a source still loading when the wizard gives up waiting.
    static constexpr const char* InBackgroundKey = "TFormWizard.loadingInBackground";
    static constexpr const char* LoadingImagesKey = "TFormWizard.loadingImages";

    WizardLoadingProgress(QList<WizardPlannedSubFrame> planned, WizardLoadingHooks hooks,
                          WizardTranslate translate);

    // One check; now is any steady clock, the first check starts the time limit. Checks after
    // the finish add nothing.
    WizardLoadingStep Check(std::chrono::milliseconds now);

private:
    struct Entry {
        WizardPlannedSubFrame planned;
        bool announced = false;
        bool done = false;
    };

    void Announce(QStringList& lines);
    void ReportDone(QStringList& lines);
    void GiveUp(QStringList& lines);
    QString Line(const QString& key, const Entry& entry) const;
    void FillStatus(WizardLoadingStep& step) const;

    QList<Entry> m_entries;
    WizardLoadingHooks m_hooks;
    WizardTranslate m_translate;
    bool m_refreshAsked = false;
    bool m_finished = false;
    bool m_started = false;
    std::chrono::milliseconds m_start{0};
};
