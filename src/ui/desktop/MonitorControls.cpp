/*
 * Keeps one shared state (button hints, visibility of the buttons and of play, hint and error
 * texts) and pushes it to every MonitorControlSet it has made, so all monitors show the same
 * thing. CreateSet wires a new set's four buttons to this object's signals and copies the current
 * state into it. Each setter stores the value first and then fans it out through Sets(). Two
 * single-shot timers clear the hint or the error text once its duration ends.
 */
#include "MonitorControls.h"

MonitorControls::MonitorControls(QString imagesFolder, QObject* parent)
    : QObject(parent), m_imagesFolder(std::move(imagesFolder)) {
    // Single-shot, so each timed text hides once; ShowHint and ShowError restart them.
    for (QTimer* timer : {&m_timerGeneralHintHide, &m_timerErrorHintHide})
        timer->setSingleShot(true);
    connect(&m_timerGeneralHintHide, &QTimer::timeout, this, [this] {
        m_hint.clear();
        ApplyHint();
    });
    connect(&m_timerErrorHintHide, &QTimer::timeout, this, [this] {
        m_error.clear();
        ApplyError();
    });
}

MonitorControls::~MonitorControls() = default;

std::unique_ptr<MonitorControlSet> MonitorControls::CreateSet(QWidget& window) {
    auto set = std::make_unique<MonitorControlSet>(window, m_imagesFolder);
    const QList<ImageButton*> buttons = set->Buttons();
    // Buttons() returns close, minimise, settings, play, so indexes 0 to 3 map to the four signals
    // in that order.
    connect(buttons[0], &QAbstractButton::clicked, this, &MonitorControls::closeClicked);
    connect(buttons[1], &QAbstractButton::clicked, this, &MonitorControls::minimizeClicked);
    connect(buttons[2], &QAbstractButton::clicked, this, &MonitorControls::settingsClicked);
    connect(buttons[3], &QAbstractButton::clicked, this, &MonitorControls::playClicked);
    // A set made later, for a monitor that came, starts with the texts and visibility the others
    // already show.
    set->SetButtonHints(m_buttonHints);
    set->SetButtonsVisible(m_buttonsVisible, m_playVisible);
    set->SetHint(m_hint);
    set->SetError(m_error);
    // Drops the entries of sets deleted along with their windows, so the list does not grow as
    // monitors come and go.
    m_sets.removeAll(nullptr);
    m_sets << set.get();
    return set;
}

QList<MonitorControlSet*> MonitorControls::Sets() {
    QList<MonitorControlSet*> sets;
    // A QPointer turns null once its set is deleted, so only live sets are returned.
    for (const QPointer<MonitorControlSet>& set : m_sets)
        if (set) sets << set.data();
    return sets;
}

void MonitorControls::SetButtonHints(const QStringList& hints) {
    m_buttonHints = hints;
    for (MonitorControlSet* set : Sets()) set->SetButtonHints(hints);
}

void MonitorControls::SetButtonsVisible(bool visible) {
    m_buttonsVisible = visible;
    for (MonitorControlSet* set : Sets()) set->SetButtonsVisible(visible, m_playVisible);
}

void MonitorControls::SetPlayVisible(bool visible) {
    m_playVisible = visible;
    // The set takes both flags at once, so the stored buttons flag is passed along with the new
    // play flag.
    for (MonitorControlSet* set : Sets()) set->SetButtonsVisible(m_buttonsVisible, visible);
}

void MonitorControls::ShowHint(const QString& text, bool keep, int durationMs) {
    m_hint = text;
    ApplyHint();
    // Stopping first keeps an older timer from clearing the new text. For example, hint A shown at
    // 0 ms for 4000 ms, then hint B with keep at 3000 ms: B stays, instead of vanishing at 4000
    // ms.
    m_timerGeneralHintHide.stop();
    if (!keep && !text.isEmpty()) m_timerGeneralHintHide.start(durationMs);
}

void MonitorControls::ShowError(const QString& text, bool keep, int durationMs) {
    m_error = text;
    ApplyError();
    m_timerErrorHintHide.stop();
    if (!keep && !text.isEmpty()) m_timerErrorHintHide.start(durationMs);
}

void MonitorControls::ApplyHint() {
    for (MonitorControlSet* set : Sets()) set->SetHint(m_hint);
}

void MonitorControls::ApplyError() {
    for (MonitorControlSet* set : Sets()) set->SetError(m_error);
}

void MonitorControls::Raise() {
    for (MonitorControlSet* set : Sets()) set->Raise();
}
