#pragma once

#include "ComposeHost.h"
#include "FrameModel.h"
#include "PolaroidTemplates.h"
#include "RenderPool.h"
#include "ScaledPhotoCache.h"
#include "Scene.h"

#include <QObject>
#include <QRect>
#include <QTimer>

#include <memory>
#include <optional>

// The cycle of the frames of one output, as a state machine that never waits on loading: every
// frame moves on to its next usable subframe, its background and pictures are laid out on the
// main thread and rendered by the pool, and each finished picture takes its place in the scene;
// a completion check every 250 ms (and after each picture) ends the cycle when every enabled
// frame is complete. Photo and text subframes are laid out; text labels go straight into the
// scene. Main thread only.
class CycleEngine : public QObject {
    Q_OBJECT
public:
    CycleEngine(OutputMode mode, ComposeHost& host, RenderPool& pool, QRect virtualScreen,
                QObject* parent = nullptr);

    void LoadFrames();
    // Starts a cycle unless one is under way; writeWallpaper goes with its completion.
    void StartCycle(bool writeWallpaper);
    bool Elaborating() const { return m_elaborating; }
    // Whether pictures handed out from now on come into view with fade and zoom (only while the
    // window is in view).
    void SetEffects(bool on) { m_effects = on; }
    // A next-subframe request for one frame: when the frame is idle it moves on to its next
    // usable subframe, and the completion check ends the cycle that this starts; a frame at
    // work, or an index out of range, is left alone.
    void RequestNextSubFrame(int frameIndex, bool writeWallpaper);
    // The frame's current subframe laid out afresh from the store (an editor closed on it): its
    // pictures leave and come again, and the completion check ends the cycle this starts. A
    // frame at work, gone, or without a current subframe is left alone; false then.
    bool PrepareFrameAgain(const QString& frameKey, bool writeWallpaper);

    // Frees what every frame shows: the scene empties, the frames keep their place in their
    // subframes (the session was locked).
    void FreePictures();
    // Brings the frames in line with the store; the pictures of frames that are gone leave the
    // scene. Runs at the start of each cycle, and before a next-subframe request by key.
    void SyncFrames();
    // The index of the frame of that key name; -1 when there is none.
    int FrameIndexOf(const QString& key) const;

    const Scene& GetScene() const { return m_scene; }
    Scene& GetScene() { return m_scene; }
    FrameModel& Model() { return m_model; }
    // The wallpaper picture: the scene over the window's white, the virtual screen's size.
    QImage Snapshot() const;

signals:
    // The cycle is complete; producedAnything is false when no frame laid out a thing.
    void cycleCompleted(bool writeWallpaper, bool producedAnything);
    // A frame showed all its pictures (the window puts its next-subframe button at its
    // bottom-right corner, window coordinates) / leaves them for its next subframe.
    void frameCompleted(const QString& frameKey, const QRect& windowRect);
    void frameMovingOn(const QString& frameKey);
    // Something was added to the scene, changed or removed, within the area (window
    // coordinates); an empty area stands for the whole scene.
    void sceneChanged(const QRect& area);

private:
    // Moves the frame on; whatever that throws leaves the frame showing nothing in this cycle,
    // and the other frames go on.
    void GuardedNextSubFrame(int frameIndex);
    void NextSubFrame(int frameIndex);
    void ShowNothing(TFrameLayout& frame);
    void PrepareSubFrame(int frameIndex);
    // Cards and pictures go to the workers, labels straight into the scene.
    void PrepareTextSubFrame(TFrameLayout& frame, const QRect& rectangle);
    // The templates' settings file, read once.
    const QList<PolaroidTemplate>& PolaroidTemplateList();
    void StartBackground(TFrameLayout& frame, QRect& rectangle);
    void Dispatch();
    void HandOutAll();
    bool HandOut(int frameIndex);
    void Rendered(const RenderResult& result);
    // Each returns the area it changed.
    QRect PlaceBackground(TFrameLayout& frame, const RenderResult& result);
    QRect PlacePhoto(TFrameLayout& frame, const RenderResult& result);
    QRect PlaceCard(TImageLayout& layout, const RenderResult& result);
    void CheckCompletion();
    QPoint VirtualOffset() const;
    QRect FrameWindowRect(const TFrameLayout& frame) const;

    ComposeHost& m_host;
    RenderPool& m_pool;
    const QRect m_virtualScreen;
    FrameModel m_model;
    Scene m_scene;
    QTimer m_checkPhotoFrames;
    QList<RenderJob> m_pendingBackgrounds;  // waiting for a free worker
    bool m_elaborating = false;
    bool m_writeWallpaper = false;
    bool m_effects = false;
    std::optional<QList<PolaroidTemplate>> m_templates;
    // Shared with the jobs, which may outlive the engine on the pool's workers.
    const std::shared_ptr<ScaledPhotoCache> m_scaledPhotos =
        std::make_shared<ScaledPhotoCache>(ScaledPhotoCache::DefaultFolder());
};
