/*
 * Runs the composition cycle. Each enabled frame moves to its next usable subframe, and its
 * photos, cards or text are laid out. Background and picture renders are queued to the worker
 * pool, and the finished results are placed into the scene. The engine polls until every enabled
 * frame is idle, then signals that the cycle is complete. State shared across the methods is
 * m_elaborating (a cycle is open), the m_pendingBackgrounds queue, each frame's idle and
 * backgroundReady flags, and each layout's status, which moves from Waiting to WithWorker to Done.
 * The entry points (StartCycle, RequestNextSubFrame, PrepareFrameAgain) prepare frames, then call
 * Dispatch and CheckCompletion. Rendered feeds the results back and re-runs the check.
 */
#include "CycleEngine.h"

#include "BackgroundPhoto.h"
#include "BackgroundPlan.h"
#include "CardGrid.h"
#include "DataSourceType.h"
#include "HandOutOrder.h"
#include "MountedPhotoGeometry.h"
#include "PhotoItems.h"
#include "PhotoLayouts.h"
#include "PixelBuffers.h"
#include "PolaroidTemplates.h"
#include "RenderBackground.h"
#include "RenderLayout.h"
#include "TextSubFrames.h"

#include <QDebug>
#include <QFileInfo>

namespace {

// The single-shot timer re-runs CheckCompletion this long after a check that still found work
// outstanding.
constexpr int CheckIntervalMs = 250;
// Layout indices are 0 or greater, so -1 tells Rendered that a result is a background rather than
// a layout.
constexpr int BackgroundLayout = -1;  // the owner's layout index of a frame's background

// The opacity a layout's picture ends at, which its appearance steps up to.
int LayoutOpacity(const TImageLayout& layout) {
    // RSS pictures always end fully opaque. Photos take the opacity stored with the photo.
    switch (layout.kind) {
        case LayoutKind::TweetCard:
            return layout.tweetInfo.opacity;
        case LayoutKind::BirthdayCard:
            return layout.birthdayInfo.opacity;
        case LayoutKind::TextBlock:
            return layout.textBlockInfo.opacity;
        case LayoutKind::RssPicture:
            return 255;
        case LayoutKind::Photo:
            break;
    }
    return layout.photo.opacity;
}

// The size of a card or RSS picture as it ends; the steps of its appearance are centred on it.
QSize CardSize(const TImageLayout& layout) {
    // Photos give an empty size here; only non-photo layouts reach this, through PlaceCard.
    switch (layout.kind) {
        case LayoutKind::TweetCard:
            return TweetCardShape(layout.tweetInfo.layout).card;
        case LayoutKind::BirthdayCard:
            return BirthdayCardShape(layout.birthdayInfo.layout).card;
        case LayoutKind::TextBlock:
            return {layout.textBlockInfo.cardWidth, layout.textBlockInfo.cardHeight};
        case LayoutKind::RssPicture:
            return {layout.rssPhotoInfo.width, layout.rssPhotoInfo.height};
        case LayoutKind::Photo:
            break;
    }
    return {};
}

// These are the types that PrepareSubFrame lays out as photos. Any other non-text type leaves the
// frame idle with nothing to render.
bool IsPhotoSubFrame(int type) {
    return type == FacebookPhotosSubFrame || type == InstagramPhotosSubFrame ||
           type == ComputerPhotosSubFrame || type == PinterestPhotosSubFrame;
}

// One step of loading, syncing, preparing or dispatching: whatever it throws (a store or a
// picture list too large for memory, say) is noted and swallowed, so that the cycle and the
// program go on. Whether the step ran to its end.
template <class Step>
bool Guarded(const char* what, Step step) noexcept {
    // Any exception turns into a warning and a false result; callers use false to empty the frame
    // with ShowNothing.
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        qWarning("compose: %s failed: %s", what, error.what());
    } catch (...) {
        qWarning("compose: %s failed", what);
    }
    return false;
}

// Returns empty when the type key is not open, and an empty source is never counted as usable.
QString SourceOf(const TSubFrame& subFrame) {
    return subFrame.keys.typeKey->IsOpen()
               ? subFrame.keys.typeKey->StringOr(QStringLiteral("dataSourceGUID"))
               : QString();
}

}  // namespace

// The timer fires once per start, and each CheckCompletion stops it and re-arms it only while work
// remains. Every picture from the pool goes to Rendered.
CycleEngine::CycleEngine(OutputMode mode, ComposeHost& host, RenderPool& pool, QRect virtualScreen,
                         QObject* parent)
    : QObject(parent), m_host(host), m_pool(pool), m_virtualScreen(virtualScreen), m_model(mode) {
    m_checkPhotoFrames.setSingleShot(true);
    m_checkPhotoFrames.setInterval(CheckIntervalMs);
    connect(&m_checkPhotoFrames, &QTimer::timeout, this, &CycleEngine::CheckCompletion);
    connect(&m_pool, &RenderPool::rendered, this, &CycleEngine::Rendered);
}

QRect CycleEngine::FrameWindowRect(const TFrameLayout& frame) const {
    return FrameRectangle(frame).translated(VirtualOffset());
}

// Absolute values of the left and top edges: a virtual screen starting at (-1920, 0) gives an
// offset of (1920, 0), moving frame coordinates into scene coordinates that start at 0.
QPoint CycleEngine::VirtualOffset() const {
    return {std::abs(m_virtualScreen.left()), std::abs(m_virtualScreen.top())};
}

// A linear search by key that returns -1 once a sync has removed the frame. Callers use that to
// drop stale results.
int CycleEngine::FrameIndexOf(const QString& key) const {
    const TFrameLayouts& frames = m_model.Frames();
    for (int i = 0; i < frames.size(); ++i)
        if (frames[i].keyName == key) return i;
    return -1;
}

// Empties every frame's current layouts and the whole scene, and tells listeners that each frame
// is moving on.
void CycleEngine::FreePictures() {
    for (TFrameLayout& frame : m_model.Frames()) {
        if (frame.currentSubFrame >= 0 && frame.currentSubFrame < frame.subFrames.size())
            frame.subFrames[frame.currentSubFrame].imageLayouts.clear();
        emit frameMovingOn(frame.keyName);
    }
    m_scene.Clear();
}

void CycleEngine::LoadFrames() {
    Guarded("loading the frames", [this] { m_model.LoadFrames(); });
}

void CycleEngine::SyncFrames() {
    // The copy taken before the sync is what lets frames removed by the sync be found, so their
    // pictures can leave the scene.
    const TFrameLayouts before = m_model.Frames();
    Guarded("syncing the frames", [this] { m_model.SyncFrames(); });
    for (const TFrameLayout& frame : before)
        if (FrameIndexOf(frame.keyName) < 0) {
            m_scene.RemoveFrame(frame.keyName);
            emit frameMovingOn(frame.keyName);
        }
}

void CycleEngine::StartCycle(bool writeWallpaper) {
    // A cycle already open is not restarted; the call is simply dropped.
    if (m_elaborating) return;
    m_elaborating = true;
    m_writeWallpaper = writeWallpaper;
    SyncFrames();
    // A frame whose preparation throws is left empty and idle, and the other frames still go on.
    for (int i = 0; i < m_model.Frames().size(); ++i) GuardedNextSubFrame(i);
    emit sceneChanged({});
    // Dispatch hands out what it can. The check then closes a cycle that has nothing to render, or
    // arms the timer.
    Dispatch();
    CheckCompletion();
}

void CycleEngine::RequestNextSubFrame(int frameIndex, bool writeWallpaper) {
    if (frameIndex < 0 || frameIndex >= m_model.Frames().size()) return;
    // Only an idle frame moves on, so a frame still rendering keeps its subframe. This opens a
    // cycle even for a single frame.
    if (!m_model.Frames()[frameIndex].idle) return;
    m_elaborating = true;
    m_writeWallpaper = writeWallpaper;
    GuardedNextSubFrame(frameIndex);
    emit sceneChanged({});
    Dispatch();
    CheckCompletion();
}

// Re-prepares the frame's current subframe instead of advancing it. Returns false when the frame
// is gone, still busy, or has no valid current subframe.
bool CycleEngine::PrepareFrameAgain(const QString& frameKey, bool writeWallpaper) {
    SyncFrames();
    const int index = FrameIndexOf(frameKey);
    if (index < 0) return false;
    TFrameLayout& frame = m_model.Frames()[index];
    if (!frame.idle) return false;
    // The editor may have changed the subframe's type or the frame's order.
    Guarded("syncing a frame's subframes", [&frame] { FrameModel::SyncSubFrames(frame); });
    if (frame.currentSubFrame < 0 || frame.currentSubFrame >= frame.subFrames.size()) return false;
    m_elaborating = true;
    m_writeWallpaper = writeWallpaper;
    m_scene.RemoveFrame(frame.keyName);
    emit frameMovingOn(frame.keyName);
    // If preparing throws, the frame is cleared and marked idle, so the check does not wait for
    // it.
    if (!Guarded("preparing a frame again", [this, index] { PrepareSubFrame(index); }))
        ShowNothing(frame);
    emit sceneChanged({});
    Dispatch();
    CheckCompletion();
    return true;
}

void CycleEngine::GuardedNextSubFrame(int frameIndex) {
    if (!Guarded("preparing a frame", [this, frameIndex] { NextSubFrame(frameIndex); }))
        ShowNothing(m_model.Frames()[frameIndex]);
}

// Also drops the frame's queued background jobs, so no background from the failed preparation is
// handed to a worker. Setting idle and backgroundReady lets the completion check pass over the
// frame.
void CycleEngine::ShowNothing(TFrameLayout& frame) {
    m_scene.RemoveFrame(frame.keyName);
    m_pendingBackgrounds.removeIf(
        [&frame](const RenderJob& job) { return job.owner.frameKey == frame.keyName; });
    if (frame.currentSubFrame >= 0 && frame.currentSubFrame < frame.subFrames.size()) {
        frame.subFrames[frame.currentSubFrame].imageLayouts.clear();
        frame.subFrames[frame.currentSubFrame].labelLayouts.clear();
    }
    frame.idle = true;
    frame.backgroundReady = true;
}

void CycleEngine::NextSubFrame(int frameIndex) {
    if (frameIndex < 0 || frameIndex >= m_model.Frames().size()) return;
    TFrameLayout& frame = m_model.Frames()[frameIndex];
    if (!frame.idle) return;
    m_scene.RemoveFrame(frame.keyName);
    emit frameMovingOn(frame.keyName);
    // The old subframe's layouts are cleared before the sync, because the sync may renumber or
    // remove subframes.
    if (frame.currentSubFrame >= 0 && frame.currentSubFrame < frame.subFrames.size())
        frame.subFrames[frame.currentSubFrame].imageLayouts.clear();
    FrameModel::SyncSubFrames(frame);
    // A disabled frame returns while still idle, so the completion check skips it.
    if (!FrameEnabled(frame)) return;
    if (frame.subFrames.isEmpty()) {
        // With no subframes, index 0 is out of range, so HandOut and CheckCompletion both pass
        // over the frame.
        frame.currentSubFrame = 0;
        frame.backgroundReady = true;
        return;
    }
    const auto next =
        FrameModel::NextUsableSubFrame(frame, [this](const TSubFrame&, const QString& source) {
            return !source.isEmpty() && m_host.SourceHasContent(source);
        });
    // With no usable subframe the frame stays idle, showing nothing, until the next request.
    if (!next) return;
    frame.currentSubFrame = *next;
    // backgroundReady is set true first. StartBackground sets it false only when it queues a
    // render.
    frame.backgroundReady = true;
    PrepareSubFrame(frameIndex);
}

void CycleEngine::PrepareSubFrame(int frameIndex) {
    TFrameLayout& frame = m_model.Frames()[frameIndex];
    // Marked busy first; each branch below sets idle back when there will be nothing to render.
    frame.idle = false;
    // StartBackground may shrink this rectangle by the border, so the photos are laid out inside
    // the border.
    QRect rectangle = FrameRectangle(frame);
    StartBackground(frame, rectangle);
    TSubFrame& subFrame = frame.subFrames[frame.currentSubFrame];
    subFrame.imageLayouts.clear();
    subFrame.labelLayouts.clear();
    if (IsTextSubFrame(subFrame.type)) {
        PrepareTextSubFrame(frame, rectangle);
        return;
    }
    if (!IsPhotoSubFrame(subFrame.type)) {
        frame.idle = true;  // nothing to lay out for this kind
        return;
    }
    const QString source = SourceOf(subFrame);
    PhotoLayoutInput input;
    input.settings = ReadPhotoSettings(*subFrame.keys.photosKey, subFrame.type);
    input.frame = rectangle;
    input.virtualOffset = VirtualOffset();
    // The layout takes items from the subframe's own source, in turn and not at random.
    input.nextItem = [this, source] { return NextPhotoItem(m_host, source, false); };
    // Only photo mode 0 needs the polaroid templates; they are read on first use.
    if (input.settings.photoMode == 0) input.templates = PolaroidTemplateList();
    input.templatePicture = [this](const QString& name) { return m_host.TemplatePicture(name); };
    PhotoLayoutResult result = LayOutPhotos(input, m_host.Random());
    const QList<int> ranks = AppearanceRanks(int(result.layouts.size()), m_host.Random());
    for (int i = 0; i < result.layouts.size(); ++i) {
        result.layouts[i].rank = ranks[i];
        // QFileInfo gives a size of 0 for a file that does not exist.
        result.layouts[i].photoBytes = QFileInfo(result.layouts[i].photo.photoFile).size();
    }
    subFrame.imageLayouts = result.layouts;
    // When the source ran dry the frame is marked idle even though it holds layouts, so the
    // completion check no longer waits for them.
    if (result.ranDry) frame.idle = true;
}

void CycleEngine::PrepareTextSubFrame(TFrameLayout& frame, const QRect& rectangle) {
    TSubFrame& subFrame = frame.subFrames[frame.currentSubFrame];
    TextSubFrameLayout result = LayOutTextSubFrame(m_host, subFrame, rectangle, VirtualOffset());
    if (!result.shown) {
        frame.idle = true;
        return;
    }
    const QList<int> ranks = AppearanceRanks(int(result.layouts.size()), m_host.Random());
    for (int i = 0; i < result.layouts.size(); ++i) result.layouts[i].rank = ranks[i];
    subFrame.imageLayouts = std::move(result.layouts);
    // Labels go straight into the scene without a worker. Each label's owner index is the position
    // its record takes in labelLayouts, which is read before the append.
    for (PlannedLabel& planned : result.labels) {
        planned.label.owner = {frame.keyName, frame.currentSubFrame,
                               int(subFrame.labelLayouts.size())};
        subFrame.labelLayouts.append(planned.record);
        const int id = m_scene.AddLabel(std::move(planned.label));
        if (planned.toBack) m_scene.SendToBack(id);
    }
}

// The template list is read once and kept for the engine's lifetime.
const QList<PolaroidTemplate>& CycleEngine::PolaroidTemplateList() {
    if (!m_templates)
        m_templates = ReadPolaroidTemplates(m_host.Folders().programImages +
                                            QStringLiteral("polaroid/settings.ini"));
    return *m_templates;
}

// rectangle is passed by reference and comes back shrunk by the border when one applies.
void CycleEngine::StartBackground(TFrameLayout& frame, QRect& rectangle) {
    if (!frame.keys.backgroundKey || !frame.keys.backgroundKey->IsOpen()) return;
    const BackgroundPlan plan = ReadBackgroundPlan(*frame.keys.backgroundKey);
    // The job starts with the plan's own file, which suits a PhotoFile background; a data source
    // background replaces it with the chosen photo's file.
    BackgroundJob job{plan, plan.photoFile, rectangle.size()};
    if (plan.kind == BackgroundPlan::Kind::DataSourcePhoto) {
        const auto item = ChooseBackgroundPhoto(m_host, m_model.Frames(),
                                                frame.subFrames[frame.currentSubFrame], plan);
        if (item) job.photoFile = item->file;
    }
    const bool chosen = plan.kind == BackgroundPlan::Kind::Colour || !job.photoFile.isEmpty();
    // A background without a colour or a found photo takes the transparent border setting. For
    // example, a data source with no photo and backgroundTransparentBorder set still shrinks the
    // rectangle.
    const bool border = chosen ? plan.border
                               : frame.keys.backgroundKey->BoolOr(
                                     QStringLiteral("backgroundTransparentBorder"), false);
    const SceneOwner owner{frame.keyName, frame.currentSubFrame, BackgroundLayout};
    if (plan.kind == BackgroundPlan::Kind::Colour) {
        // A plain fill of the scene: no worker, no frame-sized picture.
        ScenePicture fill{{}, rectangle.topLeft() + VirtualOffset(), {}, owner, true};
        fill.fillSize = rectangle.size();
        fill.fill = plan.colour;
        m_scene.AddPicture(std::move(fill));
    } else if (chosen && plan.drawn) {
        // Stays false until PlaceBackground receives the result, which holds back the frame's
        // completion.
        frame.backgroundReady = false;
        // Waits for a free worker like the pictures do, ahead of them.
        m_pendingBackgrounds.append(
            {owner, [job](const std::atomic<bool>& stop) { return RenderBackground(job, &stop); }});
    }
    if (border) {
        const int b = BackgroundBorder(rectangle.width(), rectangle.height());
        rectangle.adjust(b, b, -b, -b);
    }
}

void CycleEngine::Dispatch() {
    Guarded("handing out the pictures", [this] { HandOutAll(); });
}

void CycleEngine::HandOutAll() {
    // Backgrounds go first, in queue order. The first refused submission stops the loop and leaves
    // the rest queued.
    while (!m_pendingBackgrounds.isEmpty() && m_pool.Submit(m_pendingBackgrounds.first()))
        m_pendingBackgrounds.removeFirst();
    const int frames = int(m_model.Frames().size());
    if (frames == 0 || !m_pool.HasFreeWorker()) return;
    // Up to one random pick per frame serves the frames in a random order. The indexed pass then
    // covers any frame the picks missed. A false return means the workers ran out, so handing out
    // stops.
    for (int tries = 0; tries < frames; ++tries)
        if (!HandOut(int(m_host.Random().bounded(frames)))) return;
    for (int i = 0; i < frames; ++i)
        if (!HandOut(i)) return;
}

bool CycleEngine::HandOut(int frameIndex) {
    TFrameLayout& frame = m_model.Frames()[frameIndex];
    // A frame without a valid current subframe counts as served.
    if (frame.currentSubFrame < 0 || frame.currentSubFrame >= frame.subFrames.size()) return true;
    QList<TImageLayout>& layouts = frame.subFrames[frame.currentSubFrame].imageLayouts;
    for (const int i : HandOutOrder(layouts, m_effects)) {
        TImageLayout& layout = layouts[i];
        if (layout.status != LayoutStatus::Waiting) continue;
        // A photo layout without a file is never handed out.
        if (layout.kind == LayoutKind::Photo && layout.photo.photoFile.isEmpty()) continue;
        if (!m_pool.HasFreeWorker()) return false;
        RenderJob job{SceneOwner{frame.keyName, frame.currentSubFrame, i},
                      [layout, cache = m_scaledPhotos](const std::atomic<bool>& stop) {
                          return RenderLayout(layout, PhotoLoading{10, 300, &stop, cache.get()});
                      },
                      std::nullopt};
        if (m_effects) {
            // Fade and zoom are each chosen independently, each with one chance in two.
            const bool fade = m_host.Random().bounded(2) == 0;
            const bool zoom = m_host.Random().bounded(2) == 0;
            job.appearance = PlanAppearance(layout.kind, LayoutOpacity(layout), fade, zoom);
        }
        // Marked only once a worker has it, so that a failed hand-out is tried again.
        if (!m_pool.Submit(std::move(job))) return false;
        layout.status = LayoutStatus::WithWorker;
    }
    return true;
}

void CycleEngine::Rendered(const RenderResult& result) {
    // A result for a frame that has since been removed is dropped, but a last step still re-runs
    // the check.
    const int index = FrameIndexOf(result.owner.frameKey);
    if (index >= 0) {
        TFrameLayout& frame = m_model.Frames()[index];
        const QRect changed = result.owner.layout == BackgroundLayout
                                  ? PlaceBackground(frame, result)
                                  : PlacePhoto(frame, result);
        if (!changed.isEmpty()) emit sceneChanged(changed);
    }
    // A step of an appearance keeps its worker; a finished picture frees one. The check runs at
    // once, so a complete cycle ends without waiting; an incomplete one is checked again 250 ms
    // later.
    if (result.last) CheckCompletion();
}

QRect CycleEngine::PlaceBackground(TFrameLayout& frame, const RenderResult& result) {
    frame.backgroundReady = true;  // also when nothing was drawn
    if (result.image.isNull()) return {};
    // Centred on the frame, the overflowing side cropped evenly.
    const QRect rectangle = FrameRectangle(frame);
    const QImage& image = result.image;
    // Example: a 1920 × 1280 image for a 1920 × 1080 frame is copied from (0, 100) at 1920 × 1080.
    const QImage cropped = image.size() == rectangle.size()
                               ? image
                               : image.copy((image.width() - rectangle.width()) / 2,
                                            (image.height() - rectangle.height()) / 2,
                                            rectangle.width(), rectangle.height());
    const QPoint topLeft = rectangle.topLeft() + VirtualOffset();
    m_scene.AddPicture({cropped, topLeft, {}, result.owner, true});
    return {topLeft, cropped.size()};
}

QRect CycleEngine::PlacePhoto(TFrameLayout& frame, const RenderResult& result) {
    // A picture of a subframe the frame has left, or of a layout that is gone, is dropped.
    const int subFrame = result.owner.subFrame;
    // The negative background index never gets here, so only indices at or past the end need
    // checking.
    if (subFrame != frame.currentSubFrame || subFrame >= frame.subFrames.size()) return {};
    QList<TImageLayout>& layouts = frame.subFrames[subFrame].imageLayouts;
    if (result.owner.layout >= layouts.size()) return {};
    TImageLayout& layout = layouts[result.owner.layout];
    if (layout.kind != LayoutKind::Photo) return PlaceCard(layout, result);
    // The clamped place is written back, so later appearance steps of the same picture use it.
    const QPoint place = ClampIntoFrame({layout.left, layout.top}, layout.size,
                                        layout.photo.frameRect, VirtualOffset());
    layout.left = place.x();
    layout.top = place.y();
    // Only the last step marks the layout done; earlier appearance steps leave it with its worker.
    if (result.last) layout.status = LayoutStatus::Done;
    if (result.image.isNull()) return {};  // an invisible placeholder: the cycle still completes
    // Centred in its cell, as a turned photo may be larger than the cell (and a growing one
    // smaller).
    const QPoint topLeft = place + QPoint((layout.size - result.image.width()) / 2,
                                          (layout.size - result.image.height()) / 2);
    QRect changed(topLeft, result.image.size());
    const int shown = m_scene.FindPicture(result.owner);
    if (const ScenePicture* before = m_scene.Picture(shown)) {
        // The changed area joins the old and new rectangles, so a repaint also clears what the
        // previous step covered.
        changed |= QRect(before->topLeft, before->image.size());
        m_scene.SetImage(shown, result.image, topLeft);
    } else {
        m_scene.AddPicture({result.image, topLeft, layout.caption, result.owner, false});
    }
    return changed;
}

QRect CycleEngine::PlaceCard(TImageLayout& layout, const RenderResult& result) {
    // Cards and RSS pictures stand at their cell with their own size.
    if (result.last) layout.status = LayoutStatus::Done;
    if (result.image.isNull()) return {};
    const QSize full = CardSize(layout);
    // Example: a 400 × 200 card whose step image is 200 × 100 is drawn at (100, 50) from the
    // cell's corner.
    const QPoint topLeft(layout.left + (full.width() - result.image.width()) / 2,
                         layout.top + (full.height() - result.image.height()) / 2);
    QRect changed(topLeft, result.image.size());
    const int shown = m_scene.FindPicture(result.owner);
    if (const ScenePicture* before = m_scene.Picture(shown)) {
        changed |= before->Bounds();
        m_scene.SetImage(shown, result.image, topLeft);
    } else {
        m_scene.AddPicture({result.image, topLeft, layout.caption, result.owner, false});
    }
    return changed;
}

void CycleEngine::CheckCompletion() {
    // Stopping the timer first means each check leaves at most one pending re-check.
    m_checkPhotoFrames.stop();
    if (!m_elaborating) return;
    // Dispatching first gives any worker freed by a finished picture new work before completion is
    // judged.
    Dispatch();
    bool complete = true;
    for (TFrameLayout& frame : m_model.Frames()) {
        if (!FrameEnabled(frame) || frame.idle) continue;
        // One background still rendering keeps the whole cycle open, so the loop stops early.
        if (!frame.backgroundReady) {
            complete = false;
            break;
        }
        if (frame.currentSubFrame < 0 || frame.currentSubFrame >= frame.subFrames.size()) continue;
        const QList<TImageLayout>& layouts = frame.subFrames[frame.currentSubFrame].imageLayouts;
        // all_of is true for an empty list, so a frame with no layouts goes idle without a
        // frameCompleted signal.
        const bool done = std::all_of(layouts.begin(), layouts.end(), [](const TImageLayout& l) {
            return l.status == LayoutStatus::Done;
        });
        if (done) {
            frame.idle = true;
            if (!layouts.isEmpty()) emit frameCompleted(frame.keyName, FrameWindowRect(frame));
        } else {
            complete = false;
        }
    }
    if (!complete) {
        m_checkPhotoFrames.start();
        return;
    }
    m_elaborating = false;
    // The cycle's pictures are in the scene: memory goes back to its resting size until the next.
    ReleaseIdlePixelBuffers();
    // Counts layouts and labels in every subframe of every frame, not only in the current ones.
    bool producedAnything = false;
    for (const TFrameLayout& frame : m_model.Frames())
        for (const TSubFrame& subFrame : frame.subFrames)
            producedAnything |=
                !subFrame.imageLayouts.isEmpty() || !subFrame.labelLayouts.isEmpty();
    emit cycleCompleted(m_writeWallpaper, producedAnything);
}

QImage CycleEngine::Snapshot() const {
    // Renders the whole virtual screen over white.
    return m_scene.Render(m_virtualScreen.size(), Qt::white);
}
