#pragma once

#include "AppearanceEffect.h"
#include "Scene.h"

#include <QImage>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The job of a picture worker: what it renders, for which picture of which frame.
struct RenderJob {
    SceneOwner owner;
    // Renders on the worker's thread; it reads the stop flag between steps.
    std::function<QImage(const std::atomic<bool>& stop)> render;
    // With a plan, the worker then brings the picture into view step by step.
    std::optional<AppearancePlan> appearance;
};

struct RenderResult {
    SceneOwner owner;
    QImage image;      // empty when rendering failed
    bool last = true;  // false for a step of the appearance; the last result is the picture
};

// A fixed pool of picture workers, each one job at a time. Jobs go in on the main thread; each
// result (and each appearance step before it) comes back to the main thread as the rendered
// signal, and the receiver finds its target again by the owner (and drops a result whose target
// is gone). Stop asks every worker to stop,
// wakes and joins them; a result of a stopped job is not delivered.
class RenderPool : public QObject {
    Q_OBJECT
public:
    explicit RenderPool(int workers, QObject* parent = nullptr);
    ~RenderPool() override;

    int WorkerCount() const { return int(m_workers.size()); }
    bool HasFreeWorker() const;
    // Gives the job to a free worker; false when every worker is busy or the pool has stopped.
    bool Submit(RenderJob job);
    void Stop();

signals:
    void rendered(const RenderResult& result);

private:
    class Worker;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::atomic<bool> m_stop{false};
};
