#pragma once

#include "WallpaperRoutine.h"

#include <QObject>
#include <QThreadPool>

#include <memory>

// Runs the wallpaper routine and the setter's other calls on one thread of lower priority, one
// after another in the order asked, so the desktop's tools never hold up the window and two
// writers never meet in background.bmp. Each outcome comes back on the owner's thread.
class WallpaperWorker : public QObject {
    Q_OBJECT
public:
    explicit WallpaperWorker(std::unique_ptr<platform::WallpaperSetter> setter,
                             QObject* parent = nullptr);
    // Waits for the work already asked for; the setter's calls are bounded by time-outs.
    ~WallpaperWorker() override;

    QString SetterName() const { return m_setterName; }

    // Writes the picture as the wallpaper file and applies it.
    void Produce(WallpaperJob job);
    // Applies a wallpaper file that exists already (the last picture, at start).
    void Apply(platform::WallpaperPicture picture);
    // Leaves the desktop without a wallpaper picture.
    void Clear();

signals:
    void produced(const WallpaperOutcome& outcome);
    void applied(const platform::WallpaperResult& result);
    void cleared(const platform::WallpaperResult& result);

private:
    // Runs the work on the thread and emits its result through the signal on this object's
    // thread; the destructor's wait keeps this object alive until then.
    template <class Result, class Work>
    void Run(Work work, void (WallpaperWorker::*signal)(const Result&));

    std::shared_ptr<platform::WallpaperSetter> m_setter;
    const QString m_setterName;
    QThreadPool m_thread;
};
