/*
 * Checks a plan's outputs for existing frames and writes the plan. Finish first refuses a plan
 * whose chosen outputs have no usable monitor. It then, in one transaction, switches off old
 * frames, enables the outputs, writes the sources through WizardSourceWriter and writes the frames
 * through WizardFrameWriter. The look counters are saved beforehand and restored on a store error.
 */
#include "WizardFinish.h"

#include "FrameStore.h"
#include "TSafeRegistry.h"
#include "WizardFrameWriter.h"
#include "WizardSourceWriter.h"

#include <algorithm>

namespace {

// The brightness written for a dimmed desktop background; an undimmed one gets 0.
constexpr int DimmedBrightness = 80;

// Desktop background comes before screensaver; the list is empty when neither is chosen.
QList<OutputMode> ChosenOutputs(const WizardPlan& plan) {
    QList<OutputMode> outputs;
    if (plan.desktopBackground) outputs << OutputMode::DesktopBackground;
    if (plan.screenSaver) outputs << OutputMode::ScreenSaver;
    return outputs;
}

}  // namespace

WizardFinish::WizardFinish(platform::SettingsDatabase& db, WizardTranslate translate,
                           std::mt19937& random)
    : m_db(db), m_translate(std::move(translate)), m_looks(random) {}

bool WizardFinish::FramesFound(const WizardPlan& plan) {
    FrameStore frames(m_db);
    for (const OutputMode output : ChosenOutputs(plan)) {
        // An empty optional, meaning the frames could not be listed, counts as no frames.
        const std::optional<QStringList> names = frames.FrameKeyNames(output);
        if (names && !names->isEmpty()) return true;
    }
    return false;
}

WizardFinishResult WizardFinish::Finish(const WizardPlan& plan) {
    WizardFinishResult result;
    // Without a monitor the old frames would be switched off and nothing put in their place.
    const bool noScreen = std::any_of(plan.monitors.begin(), plan.monitors.end(),
                                      [](const QRect& monitor) { return monitor.isEmpty(); });
    // With no output chosen, monitors are not checked. Monitors {0,0,1920,1080} plus one empty
    // rectangle are refused.
    if (!ChosenOutputs(plan).isEmpty() && (plan.monitors.isEmpty() || noScreen)) {
        const QString key = QLatin1String(NoMonitorMessageKey);
        // Without a translator, the key itself becomes the message.
        result.failure = m_translate ? m_translate(key, {}) : key;
        return result;
    }
    const WizardLooks::Counters counters = m_looks.Saved();
    try {
        m_db.InTransaction([&] {
            // Old frames are switched off before new ones are written; in the other order, the
            // new, enabled frames would be listed and switched off too.
            for (const OutputMode output : ChosenOutputs(plan)) DisableOldFrames(output);
            WriteOutputs(plan);
            // The planned list goes on to the frame writer, which reorders it between monitors;
            // the result keeps the last order for the loading page.
            result.planned = WizardSourceWriter(m_db, plan, m_translate).Write();
            WizardFrameWriter frames(m_db, m_looks);
            for (const OutputMode output : ChosenOutputs(plan))
                frames.WriteFrames(output, plan.monitors, result.planned);
        });
        result.written = true;
    } catch (const platform::StoreError& error) {
        // Nothing landed, so the looks start where they were for the next try.
        m_looks.Restore(counters);
        // Nothing was stored, so no subframes are passed on for loading.
        result.planned.clear();
        const QString key = QLatin1String(NotSavedMessageKey);
        const QStringList placeholders{QStringLiteral("<#reason>=") +
                                       QString::fromUtf8(error.what())};
        result.failure = m_translate ? m_translate(key, placeholders) : key;
    }
    return result;
}

void WizardFinish::DisableOldFrames(OutputMode output) {
    FrameStore frames(m_db);
    for (const QString& name : frames.FrameKeyNames(output).value_or(QStringList{})) {
        const std::optional<OpenedFrame> frame = frames.OpenFrame(output, name);
        // A frame that will not open is skipped; every frame's key stays in the store.
        if (frame) frame->frameKey->WriteBool(QStringLiteral("enabled"), false);
    }
}

void WizardFinish::WriteOutputs(const WizardPlan& plan) {
    if (plan.desktopBackground) {
        TSafeRegistry desktop(m_db);
        // Opening with creation makes the key if it is missing; a failure throws, so the whole
        // transaction is undone.
        if (!desktop.OpenKey(QStringLiteral("DesktopBackground"), true))
            throw platform::StoreError("the desktop background's key could not be created");
        desktop.WriteBool(QStringLiteral("enabled"), true);
        desktop.WriteInteger(QStringLiteral("brightness"),
                             plan.dimDesktopBackground ? DimmedBrightness : 0);
    }
    if (plan.screenSaver) {
        TSafeRegistry screenSaver(m_db);
        if (!screenSaver.OpenKey(QStringLiteral("ScreenSaver"), true))
            throw platform::StoreError("the screensaver's key could not be created");
        screenSaver.WriteBool(QStringLiteral("enabled"), true);
    }
}
