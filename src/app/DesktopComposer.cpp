/*
 * Runs the cycles of one output mode. The start timer begins playing, and RefreshNow asks for a
 * cycle; in desktop-background mode the cycle waits for the session-lock answer. CycleCompleted
 * hands the finished scene to the wallpaper worker and decides what comes next. The flags
 * m_playing, m_waitingForUnlock, m_cycleAwaitsLockCheck and m_refreshAfterCycle are shared by the
 * timer slots, the lock answer and the cycle's end, and they decide which timer is rearmed. A
 * locked session frees the engine's pictures and polls every ReplayCheckMs until unlock, which
 * resumes playing. SetUp loads the engine's frames even when the mode is disabled.
 */
#include "DesktopComposer.h"

#include "FacebookLikes.h"
#include "FetchWait.h"
#include "FrameStore.h"
#include "LayoutLikes.h"
#include "ScreenMonitors.h"
#include "TDM.h"
#include "WorkerPoolSize.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(ComposerLog, "tilevista.compose")
}  // namespace

DesktopComposer::DesktopComposer(TDM& dm, OutputMode mode, QRect virtualScreen,
                                 std::unique_ptr<platform::WallpaperSetter> setter, QObject* parent)
    : QObject(parent),
      m_dm(dm),
      m_mode(mode),
      m_virtualScreen(virtualScreen),
      m_pool(PhotoWorkerCount(dm.Settings())),
      m_host(dm),
      m_engine(mode, m_host, m_pool, virtualScreen),
      m_wallpaper(std::move(setter)) {
    // All three timers are single-shot and each is restarted explicitly, so the refresh interval
    // counts from the last cycle request rather than ticking on its own.
    for (QTimer* timer : {&m_timerRefresh, &m_timerStart, &m_timerCheckRePlay})
        timer->setSingleShot(true);
    m_timerCheckRePlay.setInterval(ReplayCheckMs);
    connect(&m_timerCheckRePlay, &QTimer::timeout, this, &DesktopComposer::TimerCheckRePlayTimer);
    connect(&m_timerRefresh, &QTimer::timeout, this, &DesktopComposer::TimerRefreshTimer);
    connect(&m_timerStart, &QTimer::timeout, this, &DesktopComposer::TimerStartTimer);
    connect(&m_lockCheck, &platform::SessionLockCheck::answered, this,
            &DesktopComposer::LockAnswered);
    connect(&m_engine, &CycleEngine::sceneChanged, this, &DesktopComposer::sceneChanged);
    connect(&m_engine, &CycleEngine::cycleCompleted, this, &DesktopComposer::CycleCompleted);
    connect(&m_engine, &CycleEngine::frameCompleted, this, &DesktopComposer::frameCompleted);
    connect(&m_engine, &CycleEngine::frameMovingOn, this, &DesktopComposer::frameMovingOn);
    connect(&m_wallpaper, &WallpaperWorker::produced, this, &DesktopComposer::wallpaperProduced);
    connect(&m_wallpaper, &WallpaperWorker::cleared, this, &DesktopComposer::wallpaperCleared);
    // The source key is ignored here, because the laid-out photos are matched by object id alone.
    connect(&dm.FacebookPhotoLikes(), &FacebookLikes::likeShown, this,
            [this](const QString& objectId, const QString&, bool liked) {
                ApplyFacebookLike(objectId, liked);
            });
}

DesktopComposer::~DesktopComposer() = default;

QString DesktopComposer::ModeKey() const {
    // The settings section that ModeEnabled and ArmRefreshTimer read "enabled" and
    // "refreshInterval" from.
    return m_mode == OutputMode::ScreenSaver ? QStringLiteral("ScreenSaver")
                                             : QStringLiteral("DesktopBackground");
}

bool DesktopComposer::ModeEnabled() const {
    return m_dm.Settings().ReadBool(ModeKey(), QStringLiteral("enabled"), true);
}

QString DesktopComposer::WallpaperPath() const {
    return m_dm.Folders().data + QStringLiteral("background.bmp");
}

platform::WallpaperPicture DesktopComposer::WallpaperLayout() const {
    // ScreenMonitors() is read at each call, so the layout follows the monitors of the moment the
    // wallpaper is applied.
    return {WallpaperPath(), ScreenMonitors(), m_virtualScreen.topLeft()};
}

void DesktopComposer::SetUp(bool applyLastWallpaper) {
    m_engine.LoadFrames();
    if (!ModeEnabled()) return;
    // The fetch wait and its source snapshot are only taken when the mode is enabled; a disabled
    // mode leaves m_awaitingFirstFetches false.
    m_awaitingFirstFetches = true;
    m_firstCycleSources = FrameStore().DataSourcesInUse(m_mode);
    m_sinceSetUp.start();
    m_timerStart.start(StartDelayMs);
    // The last picture shows until the first cycle has made a new one.
    if (applyLastWallpaper && m_mode == OutputMode::DesktopBackground &&
        QFileInfo::exists(WallpaperPath()))
        m_wallpaper.Apply(WallpaperLayout());
}

void DesktopComposer::FollowEnabled() {
    // The replay-check timer is left running, so a lock wait keeps polling; LockAnswered checks
    // ModeEnabled again before playing on unlock.
    if (!ModeEnabled()) {
        m_timerStart.stop();
        m_timerRefresh.stop();
        m_playing = false;
        return;
    }
    // While the session is locked the unlock starts playing.
    if (!m_playing && !m_waitingForUnlock && !m_timerStart.isActive())
        m_timerStart.start(StartDelayMs);
}

void DesktopComposer::TimerStartTimer() {
    m_playing = true;
    // Example: a fetch still running 3 s after set-up polls again in 250 ms, while at 15 s the
    // cycle starts regardless of running fetches.
    if (m_awaitingFirstFetches) {
        // The first wallpaper would show backgrounds only, until the next interval, if the first
        // cycle came before the sources' content; the event loop runs on meanwhile.
        if (FirstFetchesRunning() && m_sinceSetUp.elapsed() < FirstFetchWaitMs) {
            m_timerStart.start(FirstFetchPollMs);
            return;
        }
        m_awaitingFirstFetches = false;
        // The fetches' last hand-overs are queued on this thread: the cycle comes after them.
        QMetaObject::invokeMethod(this, &DesktopComposer::RefreshNow, Qt::QueuedConnection);
        return;
    }
    // Later starts (FollowEnabled, StartPlaying, the retry after an empty cycle) find
    // m_awaitingFirstFetches false and refresh at once.
    RefreshNow();
}

// True while any source in the set-up snapshot still has a fetch running; a snapshot key missing
// from the entries counts as done.
bool DesktopComposer::FirstFetchesRunning() const {
    const TDataSourceLists& entries = m_dm.DataSources().Entries();
    return std::any_of(entries.begin(), entries.end(), [this](const TDataSourceList& entry) {
        return m_firstCycleSources.contains(entry.key) && FetchRunning(entry);
    });
}

void DesktopComposer::TimerRefreshTimer() {
    RefreshNow();
}

void DesktopComposer::TimerCheckRePlayTimer() {
    m_lockCheck.Start();
}

void DesktopComposer::RefreshNow() {
    // Stopped first and rearmed at the end, so the next interval counts from this request; when
    // not playing it is not rearmed, and a manual refresh gives one cycle only.
    m_timerRefresh.stop();
    // Asked for during a cycle (the wizard's new frames): one more cycle once this one ends, as
    // the one under way may have begun before what the request is about.
    if (m_engine.Elaborating()) {
        m_refreshAfterCycle = true;
    } else if (m_mode == OutputMode::DesktopBackground) {
        // The main thread never waits on the bus: the cycle starts with the answer.
        m_cycleAwaitsLockCheck = true;
        m_lockCheck.Start();
    } else {
        StartCycle();
    }
    ArmRefreshTimer();
}

void DesktopComposer::LockAnswered(const platform::SessionLockState& state) {
    // Consumed here, so a replay-check answer starts no cycle unless one was asked for.
    bool cycleWanted = std::exchange(m_cycleAwaitsLockCheck, false);
    // When locked, it stops only if already waiting (keeping the poll going) or if a requested
    // cycle finds the engine idle; otherwise the answer changes nothing.
    if (state.LockedOrSaving()) {
        // A cycle that got under way meanwhile (a frame's next subframe) runs to its end.
        if (m_waitingForUnlock || (cycleWanted && !m_engine.Elaborating())) StopForLock(state);
        return;
    }
    if (std::exchange(m_waitingForUnlock, false) && ModeEnabled()) {
        // Playing again, not one cycle only: the lock stopped playing.
        m_playing = true;
        cycleWanted = true;
        ArmRefreshTimer();
    }
    // Either the cycle RefreshNow asked for, or the one that resumes playing after unlock.
    if (cycleWanted) StartCycle();
}

void DesktopComposer::StopForLock(const platform::SessionLockState& state) {
    // Only on the first lock answer are the pictures freed, the empty area (whole scene) emitted
    // and the log line written; later poll answers just restart the check timer.
    if (!m_waitingForUnlock) {
        qCInfo(ComposerLog) << "no cycle while" << state.Describe();
        m_engine.FreePictures();
        emit sceneChanged({});
        m_waitingForUnlock = true;
    }
    m_timerRefresh.stop();
    m_playing = false;
    // Poll loop: TimerCheckRePlayTimer starts the check, LockAnswered answers, and this restarts
    // the timer while the session stays locked.
    m_timerCheckRePlay.start();
}

void DesktopComposer::StartCycle() {
    if (m_engine.Elaborating()) return;
    CycleStarting();
    // The flag is true only in desktop-background mode.
    m_engine.StartCycle(m_mode == OutputMode::DesktopBackground);
}

void DesktopComposer::ArmRefreshTimer() {
    if (!m_playing) return;
    // Read afresh, so a new interval from the settings counts from this cycle on.
    const int interval =
        m_dm.Settings().ReadInteger(ModeKey(), QStringLiteral("refreshInterval"), 60000);
    // Example: a refreshInterval of 300 is raised to 1000 ms; a missing value gives 60000 ms.
    m_timerRefresh.start(std::max(interval, 1000));
}

void DesktopComposer::ClearWallpaper() {
    m_wallpaper.Clear();
}

void DesktopComposer::PostNextSubFrame(int frameIndex) {
    // Queued, so the frame list may have changed by the time it runs; the index and the idle state
    // are checked then, not now.
    QMetaObject::invokeMethod(
        this,
        [this, frameIndex] {
            if (frameIndex < 0 || frameIndex >= m_engine.Model().Frames().size()) return;
            if (!m_engine.Model().Frames()[frameIndex].idle) return;
            CycleStarting();
            m_engine.RequestNextSubFrame(frameIndex, m_mode == OutputMode::DesktopBackground);
        },
        Qt::QueuedConnection);
}

void DesktopComposer::PostNextSubFrameOf(const QString& frameKey) {
    // Synced first so the key maps to an index in the current frames; an unknown key gives -1,
    // which the queued bounds check drops.
    m_engine.SyncFrames();
    PostNextSubFrame(m_engine.FrameIndexOf(frameKey));
}

void DesktopComposer::PrepareFrameAgain(const QString& frameKey) {
    const int index = m_engine.FrameIndexOf(frameKey);
    // Only an idle frame is prepared again; an unknown key or a busy frame is ignored.
    if (index < 0 || !m_engine.Model().Frames()[index].idle) return;
    CycleStarting();
    // CycleStarting already sent true; when the engine starts nothing, the real state is sent so
    // the window does not keep showing a cycle.
    if (!m_engine.PrepareFrameAgain(frameKey, m_mode == OutputMode::DesktopBackground))
        emit elaboratingChanged(m_engine.Elaborating());
}

QRect DesktopComposer::RaisePictureAt(QPoint point) {
    Scene& scene = m_engine.GetScene();
    const int id = scene.PictureAt(point);
    const ScenePicture* picture = scene.Picture(id);
    // Empty area when nothing is under the point, it is a background, or it is already last in the
    // picture order.
    if (!picture || picture->background || scene.PictureOrder().constLast() == id) return {};
    scene.BringToFront(id);
    return picture->Bounds();
}

void DesktopComposer::ApplyFacebookLike(const QString& objectId, bool liked) {
    ApplyFacebookLikeToLayouts(m_engine.Model().Frames(), objectId, liked);
}

DesktopSelection DesktopComposer::SelectAt(QPoint point) {
    return ::SelectAt(m_engine, m_dm, point);
}

QString DesktopComposer::Text(const char* key) const {
    return m_dm.Translate(QStringLiteral("TFormDesktop.") + QLatin1String(key));
}

void DesktopComposer::CycleStarting() {
    // Effects are re-read from the settings at each cycle start, so a change applies from the next
    // cycle.
    UpdateEffects();
    emit elaboratingChanged(true);
    emit hint(Text(m_playing ? "generalHint.ElaboratingAndPlaying"
                             : "generalHint.ElaboratingAndNotPlaying"),
              true);
}

void DesktopComposer::SetInView(bool inView) {
    m_inView = inView;
    UpdateEffects();
}

void DesktopComposer::UpdateEffects() {
    m_engine.SetEffects(m_inView && m_dm.Settings().ReadBool(QStringLiteral("General"),
                                                             QStringLiteral("effects"), true));
}

void DesktopComposer::CycleCompleted(bool writeWallpaper, bool producedAnything) {
    if (writeWallpaper)
        m_wallpaper.Produce(MakeWallpaperJob(m_engine.Snapshot(), WallpaperPath(),
                                             m_virtualScreen.topLeft(), m_dm.Settings()));
    emit elaboratingChanged(false);
    emit hint(Text("generalHint.Done"), false);
    emit cycleCompleted(producedAnything);
    // A refresh asked for during the cycle runs now and takes the place of the empty-result retry.
    if (std::exchange(m_refreshAfterCycle, false)) {
        RefreshNow();
        return;
    }
    // Nothing to show yet (sources still loading): another try soon.
    if (!producedAnything) {
        emit hint(Text("generalHint.LoadingSocialLinksData"), false);
        // The start timer's slot sets m_playing to true, so this retry also resumes playing;
        // m_awaitingFirstFetches is already false, so it refreshes directly.
        m_timerStart.start(RetryDelayMs);
    }
}
