#pragma once

#include "FrameStore.h"
#include "OutputMode.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class DataModuleAccess;

// One entry of the frame list: the frame's key, the text that names its subframes, its tick.
struct FrameListEntry {
    QString key;
    QString text;
    bool enabled = false;
};

// The store behind a frames tab of the settings window (the desktop background's or the
// screensaver's set). Main thread.
class FramesPageModel {
public:
    FramesPageModel(OutputMode set, const DataModuleAccess& texts);

    OutputMode Set() const { return m_set; }
    // "DesktopBackground\Frames" or "ScreenSaver\Frames".
    QString FramesKeyPath() const;

    // The frames in the store's order, each named as its placement names it (FrameListText).
    QList<FrameListEntry> Entries();
    // Writes the frame's enabled; false when the frame is gone.
    bool SetEnabled(const QString& frameKey, bool enabled);
    // Stores a new frame at 0,0 with half the primary monitor's size (in device pixels, halves
    // rounded to even) and returns its key.
    QString AddFrame(QSize primaryMonitorSize);
    // The subframes that go with the frame when it is removed (those its order names that exist).
    int SubFrameCount(const QString& frameKey);
    // Deletes the frame, its Background key and its subframes; whether it existed.
    bool RemoveFrame(const QString& frameKey);
    // The stored rectangle; none when the frame is gone.
    std::optional<QRect> Geometry(const QString& frameKey);
    // Moves the frame to 0,0 (the primary monitor's top left corner), keeping its size.
    bool MoveToOrigin(const QString& frameKey);

    // Whether a frame shows on no monitor at all, whichever side it left by.
    static bool OverlapsNoMonitor(const QRect& frame, const QList<QRect>& monitors);

private:
    QString FramePath(const QString& frameKey) const;

    OutputMode m_set;
    const DataModuleAccess& m_texts;
    FrameStore m_frames;
};
