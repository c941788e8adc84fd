#pragma once

#include "FrameLayouts.h"
#include "OutputMode.h"

#include <QRandomGenerator>

#include <functional>
#include <optional>

// The frames of one output as the desktop keeps them at run time, in step with the store: loaded
// once, synced at the start of every cycle, each frame moving on to its next usable subframe.
// Main thread only; what the window shows for a frame is its own to free when a frame or
// subframe leaves the model.
class FrameModel {
public:
    explicit FrameModel(OutputMode mode) : m_mode(mode) {}

    OutputMode Mode() const { return m_mode; }
    TFrameLayouts& Frames() { return m_frames; }
    const TFrameLayouts& Frames() const { return m_frames; }

    // Loads every frame of the output (a frame already loaded under that key is loaded anew).
    void LoadFrames();
    void LoadFrame(const QString& keyName);
    // Removes the frames whose keys are gone and appends the new ones, in the store's order.
    // Nothing changes when the output's Frames key does not open.
    void SyncFrames();

    // Fills the frame's subframes from its subFramesOrder; names whose key does not open are
    // skipped.
    static void LoadSubFrames(TFrameLayout& frame);
    // Reloads the subframes when the order, a name or a type changed since they were loaded
    // (also when a name took the place of one that left, which is shown at once, not a cycle
    // later). True when the subframes were reloaded.
    static bool SyncSubFrames(TFrameLayout& frame);

    // Whether a subframe can show something now: the source's content check is the caller's.
    using HasContent = std::function<bool(const TSubFrame& subFrame, const QString& source)>;
    // The next usable subframe after the current one, wrapping round to the current one itself:
    // enabled (default true) and a birthday subframe or one whose source has content. None when
    // no subframe is usable.
    static std::optional<int> NextUsableSubFrame(const TFrameLayout& frame,
                                                 const HasContent& hasContent);

private:
    const OutputMode m_mode;
    TFrameLayouts m_frames;
};

// The frame's values, read afresh: enabled (default true) and its rectangle in virtual-screen
// coordinates (each value default 1, within its range in EditorRanges).
bool FrameEnabled(const TFrameLayout& frame);
QRect FrameRectangle(const TFrameLayout& frame);

// Appearance ranks of n layouts: for k = 0 .. n-1 a layout drawn uniformly at random gets rank
// k; a layout drawn again keeps the later k, one never drawn keeps 0.
QList<int> AppearanceRanks(int count, QRandomGenerator& random);
