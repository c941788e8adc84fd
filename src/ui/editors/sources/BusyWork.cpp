/*
 * Runs a piece of work on the thread pool behind a window-modal progress dialog and reports the
 * first of three outcomes: the work finishing, the timeout firing or the user cancelling. Finish
 * settles only once. Unless the work finished, it sets the shared stop flag for the worker; it
 * then hides the dialog and schedules the object's own deletion. Start sets up one watcher and one
 * answer, so each object serves one piece of work.
 */
#include "BusyWork.h"

#include <QFutureWatcher>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

BusyWork::BusyWork(QWidget* window, const BusyTexts& texts, std::chrono::milliseconds timeout)
    : QObject(window), m_timeoutLength(timeout) {
    // A range of 0 to 0 makes the dialog a busy indicator with no progress steps; a minimum
    // duration of 0 shows it at once.
    m_indicator = new QProgressDialog(texts.label, texts.cancel, 0, 0, window);
    m_indicator->setObjectName(QStringLiteral("BusyIndicator"));
    m_indicator->setWindowTitle(window->windowTitle());
    m_indicator->setWindowModality(Qt::WindowModal);
    m_indicator->setMinimumDuration(0);
    // Stays open until Finish hides it.
    m_indicator->setAutoClose(false);
    m_indicator->setAutoReset(false);
    m_indicator->setAccessibleName(texts.label);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { Finish(BusyOutcome::TimedOut); });
    connect(m_indicator, &QProgressDialog::canceled, this,
            [this] { Finish(BusyOutcome::Cancelled); });
}

BusyWork::~BusyWork() {
    // The worker's requests end at their next progress step; nobody hears their answer.
    m_stop->store(true);
    delete m_indicator;
}

void BusyWork::Start(std::function<void()> work, std::function<void(BusyOutcome)> answered) {
    m_answered = std::move(answered);
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this] { Finish(BusyOutcome::Done); });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
    m_timeout.start(m_timeoutLength);
    m_indicator->show();
}

void BusyWork::Finish(BusyOutcome outcome) {
    // Later signals, such as the watcher finishing after a timeout, are ignored.
    if (m_finished) return;
    m_finished = true;
    m_timeout.stop();
    if (outcome != BusyOutcome::Done) m_stop->store(true);
    if (m_indicator) {
        m_indicator->disconnect(this);
        m_indicator->hide();
    }
    deleteLater();
    // The answer may end the window, and this object with it.
    const auto answered = std::move(m_answered);
    if (answered) answered(outcome);
}
