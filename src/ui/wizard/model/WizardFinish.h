#pragma once

#include "OutputMode.h"
#include "SettingsDatabase.h"
#include "WizardLooks.h"
#include "WizardPlan.h"

#include <QList>
#include <QString>

#include <random>

// What finishing the wizard gave: the planned subframes for the loading page, or why nothing was
// written.
struct WizardFinishResult {
    bool written = false;
    QList<WizardPlannedSubFrame> planned;
    QString failure;  // the translated message for the user; empty when written
};

// Turns the wizard's answers into the configuration, all in one store transaction: the old frames
// of each chosen output switched off (they stay in the store), the outputs switched on, the data
// sources, and per chosen output one frame per monitor with its subframes. A store that refuses
// any of it (read-only, full disk, held by another process) is left exactly as it was.
// The look counters live as long as this object, as they live as long as the wizard window.
class WizardFinish {
public:
    // The translated failure message; its placeholder "<#reason>" is the store's own words.
    static constexpr const char* NotSavedMessageKey = "TFormWizard.Message.WizardNotSaved";
    // The translated failure message when a chosen output has no monitor (or one of no size) to
    // put frames on; nothing is written then.
    static constexpr const char* NoMonitorMessageKey = "TFormWizard.Message.WizardNoMonitor";

    WizardFinish(platform::SettingsDatabase& db, WizardTranslate translate, std::mt19937& random);

    // Whether a chosen output already holds frames: the question before finishing.
    bool FramesFound(const WizardPlan& plan);
    WizardFinishResult Finish(const WizardPlan& plan);

private:
    void DisableOldFrames(OutputMode output);
    void WriteOutputs(const WizardPlan& plan);

    platform::SettingsDatabase& m_db;
    WizardTranslate m_translate;
    WizardLooks m_looks;
};
