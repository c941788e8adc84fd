/*
 * Runs wallpaper work on a pool limited to one low-priority thread, so the tasks run one at a
 * time. Each result is sent back as a signal through a queued call on this object's thread.
 */
#include "WallpaperWorker.h"

#include <QMetaObject>

WallpaperWorker::WallpaperWorker(std::unique_ptr<platform::WallpaperSetter> setter, QObject* parent)
    : QObject(parent), m_setter(std::move(setter)), m_setterName(m_setter->Name()) {
    m_thread.setMaxThreadCount(1);
    m_thread.setThreadPriority(QThread::LowPriority);
}

WallpaperWorker::~WallpaperWorker() {
    // Blocks until every queued task has run, so no task uses m_setter or this after destruction.
    m_thread.waitForDone();
}

template <class Result, class Work>
void WallpaperWorker::Run(Work work, void (WallpaperWorker::*signal)(const Result&)) {
    m_thread.start([this, work = std::move(work), signal]() mutable {
        // The setter is called only on the pool thread, one call at a time.
        const Result result = work(*m_setter);
        QMetaObject::invokeMethod(
            this, [this, result, signal] { emit(this->*signal)(result); }, Qt::QueuedConnection);
    });
}

void WallpaperWorker::Produce(WallpaperJob job) {
    // The job's picture goes with the routine, which lets it go once rearranged.
    Run(
        [job = std::move(job)](platform::WallpaperSetter& setter) mutable {
            return ProduceWallpaper(std::move(job), setter);
        },
        &WallpaperWorker::produced);
}

void WallpaperWorker::Apply(platform::WallpaperPicture picture) {
    Run([picture = std::move(picture)](
            platform::WallpaperSetter& setter) { return setter.Apply(picture); },
        &WallpaperWorker::applied);
}

void WallpaperWorker::Clear() {
    Run([](platform::WallpaperSetter& setter) { return setter.Clear(); },
        &WallpaperWorker::cleared);
}
