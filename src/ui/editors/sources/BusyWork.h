#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

class QWidget;

// How a busy work ended: with the work's result, by the user's Cancel, or by its time-out.
enum class BusyOutcome { Done, Cancelled, TimedOut };

// The indicator's texts, translated by the window.
struct BusyTexts {
    QString label;
    QString cancel;
};

// A window's long work (a feed check, a lookup, a search) on a worker thread, behind a busy
// indicator over the window with Cancel and a time-out; the window goes on repainting. The work
// gets a stop flag for its requests, set by Cancel, the time-out and the window's end; it owns
// deep copies of what it needs. The answer comes once, on the main thread, and never once the
// window is gone. The object belongs to the window and ends itself after the answer.
class BusyWork : public QObject {
    Q_OBJECT
public:
    template <class Result>
    using Work = std::function<Result(const std::atomic<bool>& stop)>;
    // The result is the work's on Done, a default Result otherwise.
    template <class Result>
    using Answer = std::function<void(BusyOutcome outcome, const Result& result)>;

    // A work that throws answers Done with a default Result.
    template <class Result>
    static BusyWork* Run(QWidget* window, const BusyTexts& texts, std::chrono::milliseconds timeout,
                         Work<Result> work, Answer<Result> answered);

    ~BusyWork() override;

    QProgressDialog* Indicator() const { return m_indicator; }

private:
    BusyWork(QWidget* window, const BusyTexts& texts, std::chrono::milliseconds timeout);
    void Start(std::function<void()> work, std::function<void(BusyOutcome)> answered);
    void Finish(BusyOutcome outcome);

    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
    QPointer<QProgressDialog> m_indicator;  // the window's child: it may go first
    QTimer m_timeout;
    std::chrono::milliseconds m_timeoutLength;
    std::function<void(BusyOutcome)> m_answered;
    bool m_finished = false;
};

template <class Result>
BusyWork* BusyWork::Run(QWidget* window, const BusyTexts& texts, std::chrono::milliseconds timeout,
                        Work<Result> work, Answer<Result> answered) {
    auto* busy = new BusyWork(window, texts, timeout);
    // Written by the worker, read on the main thread only after the worker has finished.
    auto result = std::make_shared<Result>();
    busy->Start(
        [work = std::move(work), result, stop = busy->m_stop] {
            try {
                *result = work(*stop);
            } catch (...) {
                *result = Result{};
            }
        },
        [answered = std::move(answered), result](BusyOutcome outcome) {
            if (answered) answered(outcome, outcome == BusyOutcome::Done ? *result : Result{});
        });
    return busy;
}
