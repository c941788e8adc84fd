#pragma once

#include "CycleEngine.h"
#include "DataModuleComposeHost.h"
#include "DesktopSelection.h"
#include "OutputMode.h"
#include "RenderPool.h"
#include "WallpaperWorker.h"
#include "session/SessionLockCheck.h"

#include <QElapsedTimer>
#include <QObject>
#include <QRect>
#include <QStringList>
#include <QTimer>

#include <memory>

class TDM;

// The desktop window's cycles without the window: the refresh and start timers, the cycle engine
// over the data module, and, in desktop-background mode, the wallpaper made from each finished
// cycle (and the last one applied at start). Reads the mode's key afresh each time it needs a
// value, so changes made in the settings take effect at the next cycle. Main thread only.
class DesktopComposer : public QObject {
    Q_OBJECT
public:
    static constexpr int StartDelayMs = 1000;
    static constexpr int RetryDelayMs = 5000;   // after a cycle that had nothing to show
    static constexpr int ReplayCheckMs = 1000;  // while the session is locked
    // How long after the set-up the first cycle waits at most for the first refresh of the
    // sources its frames use, and how often it looks.
    static constexpr int FirstFetchWaitMs = 15000;
    static constexpr int FirstFetchPollMs = 250;

    // The setter applies the desktop-background mode's wallpaper; none for the screensaver.
    DesktopComposer(TDM& dm, OutputMode mode, QRect virtualScreen,
                    std::unique_ptr<platform::WallpaperSetter> setter, QObject* parent = nullptr);
    ~DesktopComposer() override;

    // Loads the frames and, when the mode is enabled, starts playing after a second, or once the
    // sources the frames use have ended their first refresh (FirstFetchWaitMs at the most); in
    // desktop-background mode the last wallpaper file, if any and if asked, is applied at once.
    void SetUp(bool applyLastWallpaper = true);
    // A cycle now, or once the one under way has ended (the play button, the tray's next
    // background, the wizard's new frames). In desktop-background mode it starts once the
    // session's lock state is known, which is asked on a thread of its own.
    void RefreshNow();
    // Leaves the desktop without a wallpaper picture until the next cycle writes one.
    void ClearWallpaper();
    // Posts a next-subframe request for one frame; it runs once the caller has returned.
    void PostNextSubFrame(int frameIndex);
    // The frames brought in line with the store first (a frame's next-subframe button).
    void PostNextSubFrameOf(const QString& frameKey);
    // After an editor closed on the frame: its current subframe laid out afresh, then shown.
    void PrepareFrameAgain(const QString& frameKey);
    // Takes the mode's enabled value from the settings at once: off stops the refresh timer (a
    // cycle under way runs to its end), on plays from the next second.
    void FollowEnabled();
    // Starts playing now (after the settings closed).
    void StartPlaying() { TimerStartTimer(); }
    // The picture under the point comes to the front, unless it is there or a background: a
    // transparent corner of a turned photo lets the one below come up. The area to repaint.
    QRect RaisePictureAt(QPoint point);
    // The laid-out copies of the Facebook photo show the user's like (ApplyFacebookLikeToLayouts);
    // the likes of the data module's FacebookLikes come here as they are shown or put back.
    void ApplyFacebookLike(const QString& objectId, bool liked);
    // What a click at the point selects.
    DesktopSelection SelectAt(QPoint point);
    // Whether the window is in view: only then do pictures come in with fade and zoom (when
    // General\effects is on).
    void SetInView(bool inView);

    bool Playing() const { return m_playing; }
    // The desktop-background mode waits while the session is locked or a screensaver runs.
    bool WaitingForUnlock() const { return m_waitingForUnlock; }
    bool Elaborating() const { return m_engine.Elaborating(); }
    const Scene& GetScene() const { return m_engine.GetScene(); }
    Scene& GetScene() { return m_engine.GetScene(); }
    QString WallpaperPath() const;

signals:
    // Within the area (window coordinates); an empty area stands for the whole scene.
    void sceneChanged(const QRect& area);
    // A cycle finished; in desktop-background mode its wallpaper is being made.
    void cycleCompleted(bool producedAnything);
    // The wallpaper file of a finished cycle was written and handed to the desktop.
    void wallpaperProduced(const WallpaperOutcome& outcome);
    void wallpaperCleared(const platform::WallpaperResult& result);
    // A hint for the window's hint lines; kept until the next one, or shown for a while.
    void hint(const QString& text, bool keep);
    // A cycle began or ended (the play button hides while one runs).
    void elaboratingChanged(bool elaborating);
    void frameCompleted(const QString& frameKey, const QRect& windowRect);
    void frameMovingOn(const QString& frameKey);

private:
    void TimerRefreshTimer();
    void TimerStartTimer();
    void TimerCheckRePlayTimer();
    // The desktop-background mode's answer to the test before a cycle, or to the replay check.
    void LockAnswered(const platform::SessionLockState& state);
    void StopForLock(const platform::SessionLockState& state);
    // A cycle unless one is under way.
    void StartCycle();
    void ArmRefreshTimer();
    bool FirstFetchesRunning() const;
    void CycleCompleted(bool writeWallpaper, bool producedAnything);
    void UpdateEffects();
    void CycleStarting();
    QString Text(const char* key) const;
    QString ModeKey() const;
    bool ModeEnabled() const;
    platform::WallpaperPicture WallpaperLayout() const;

    TDM& m_dm;
    const OutputMode m_mode;
    const QRect m_virtualScreen;
    RenderPool m_pool;
    DataModuleComposeHost m_host;
    CycleEngine m_engine;
    WallpaperWorker m_wallpaper;
    QTimer m_timerRefresh;
    QTimer m_timerStart;
    QTimer m_timerCheckRePlay;
    platform::SessionLockCheck m_lockCheck;
    bool m_playing = false;
    bool m_inView = false;
    bool m_waitingForUnlock = false;
    bool m_cycleAwaitsLockCheck = false;
    bool m_refreshAfterCycle = false;
    // Until the first cycle: the sources whose first refresh it waits for, since the set-up.
    bool m_awaitingFirstFetches = false;
    QStringList m_firstCycleSources;
    QElapsedTimer m_sinceSetUp;
};
