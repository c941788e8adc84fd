/*
 * Follows the planned subframes on the loading page, each held as an Entry with announced and done
 * flags. Check is polled with a steady time, and its first call starts the clock. It asks once for
 * a refresh when the accounts stop loading or time runs out, and after that it marks entries done
 * as their sources become ready. The status counts distinct type/source pairs, not entries. Once
 * all entries are done or GiveUpAfter has passed, the loading-images line is added once, and later
 * checks only repeat the status.
 */
#include "WizardLoadingProgress.h"

#include <algorithm>
#include <utility>

namespace {

// The type number of birthday subframes, which need no readiness check and are named by their
// planned name.
constexpr int BirthdaysType = 0;

// Several subframes show one source; the status counts each source once.
QString SourceOf(const WizardPlannedSubFrame& planned) {
    // Two subframes of one type and source count once, while the same source under two types
    // counts twice.
    return QString::number(planned.type) + QLatin1Char('/') + planned.source;
}

// The line's key names the subframe type: ".loading.1", ".loaded.1".
QString TypedKey(const char* prefix, const WizardPlannedSubFrame& planned) {
    return QString::fromLatin1(prefix) + QString::number(planned.type);
}

}  // namespace

WizardLoadingProgress::WizardLoadingProgress(QList<WizardPlannedSubFrame> planned,
                                             WizardLoadingHooks hooks, WizardTranslate translate)
    : m_hooks(std::move(hooks)), m_translate(std::move(translate)) {
    // Entries start unannounced and not done, in planned order.
    for (WizardPlannedSubFrame& subFrame : planned) m_entries.append({std::move(subFrame)});
}

WizardLoadingStep WizardLoadingProgress::Check(std::chrono::milliseconds now) {
    WizardLoadingStep step;
    // After the finish, a check adds no lines and calls no hooks; only the status is refilled.
    if (m_finished) {
        FillStatus(step);
        step.finished = true;
        return step;
    }
    if (!m_started) {
        m_started = true;
        m_start = now;
    }
    // A check exactly GiveUpAfter (120000 ms) after the first one already counts as time up.
    const bool timeUp = now - m_start >= GiveUpAfter;
    if (!m_refreshAsked && (timeUp || !m_hooks.accountsLoading())) {
        // Sources still load in the background after giving up, so they are asked for anyway.
        m_refreshAsked = true;
        m_hooks.refreshSources();
    }
    Announce(step.lines);
    // Until the refresh is asked for, no entry is reported done, birthdays included.
    if (m_refreshAsked) ReportDone(step.lines);
    const bool allDone =
        std::all_of(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.done; });
    // On the check that gives up, the lines can hold new announcements, then done reports, then
    // the background lines.
    if (!allDone && timeUp) GiveUp(step.lines);
    if (allDone || timeUp) {
        // This line is added once, on the finishing check, whether everything loaded or time ran
        // out.
        step.lines.append(m_translate(QString::fromLatin1(LoadingImagesKey), {}));
        m_finished = true;
    }
    FillStatus(step);
    step.finished = m_finished;
    return step;
}

void WizardLoadingProgress::Announce(QStringList& lines) {
    for (Entry& entry : m_entries) {
        if (entry.announced) continue;
        entry.announced = true;
        lines.append(Line(TypedKey("TFormWizard.loading.", entry.planned), entry));
    }
}

void WizardLoadingProgress::ReportDone(QStringList& lines) {
    for (Entry& entry : m_entries) {
        if (entry.done) continue;
        // Birthday entries count as done as soon as the refresh has been asked for.
        if (entry.planned.type != BirthdaysType && !m_hooks.sourceReady(entry.planned.source))
            continue;
        entry.done = true;
        lines.append(Line(TypedKey("TFormWizard.loaded.", entry.planned), entry));
    }
}

void WizardLoadingProgress::GiveUp(QStringList& lines) {
    QSet<QString> reported;
    for (const Entry& entry : m_entries) {
        // Only one background line is written per distinct source, even when several waiting
        // entries share it.
        if (entry.done || reported.contains(SourceOf(entry.planned))) continue;
        reported.insert(SourceOf(entry.planned));
        lines.append(Line(QString::fromLatin1(InBackgroundKey), entry));
    }
}

QString WizardLoadingProgress::Line(const QString& key, const Entry& entry) const {
    // Birthday lines use the planned name; all other lines ask displayText for the source's text.
    const QString name = entry.planned.type == BirthdaysType
                             ? entry.planned.name
                             : m_hooks.displayText(entry.planned.source);
    return m_translate(key, {QStringLiteral("<#name>=") + name});
}

void WizardLoadingProgress::FillStatus(WizardLoadingStep& step) const {
    QSet<QString> all;
    QSet<QString> waiting;
    for (const Entry& entry : m_entries) {
        all.insert(SourceOf(entry.planned));
        if (!entry.done) waiting.insert(SourceOf(entry.planned));
    }
    // A source is ready only when none of its entries waits. With entries on sources A, A and B,
    // where only B is done, total is 2, waiting is 1 and ready is 1.
    step.ready = int(all.size() - waiting.size());
    step.total = int(all.size());
    step.status = m_translate(QString::fromLatin1(StatusKey),
                              {QStringLiteral("<#ready>=") + QString::number(step.ready),
                               QStringLiteral("<#total>=") + QString::number(step.total)});
}
