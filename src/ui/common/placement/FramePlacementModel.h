#pragma once

#include "FrameStore.h"
#include "wallpaper/WallpaperPicture.h"

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

class DataModuleAccess;

// A frame as the placement shows it: its rectangle in device pixels as stored (read within the
// editors' ranges) and the text that names it.
struct PlacedFrame {
    QString name;
    QRect rect;
    QString title;
};

// What the placement view shows and writes, without a window: the monitors in device pixels and
// the enabled frames of one set, and the one place their rectangles are written. On the main
// thread's store connection.
class FramePlacementModel {
public:
    // framesKeyPath: the set's Frames key ("DesktopBackground\Frames"); any other path shows no
    // frames and writes nothing.
    FramePlacementModel(const DataModuleAccess& texts, const QString& framesKeyPath);

    // Reads the monitors and the frames afresh: the enabled frames of the set, or with only set,
    // just that frame, enabled or not.
    void Reload();
    void SetOnly(const QString& frameName) { m_only = frameName; }
    const QString& Only() const { return m_only; }

    const QList<platform::WallpaperMonitor>& Monitors() const { return m_monitors; }
    const QList<PlacedFrame>& Frames() const { return m_frames; }
    // The union of the monitors; empty without monitors.
    QRect VirtualDesktop() const { return m_virtualDesktop; }
    // The frame's place in Frames(); -1 when it is not shown.
    int IndexOf(const QString& frameName) const;
    // What a frame snaps to while it moves: the monitors and the other frames shown.
    QList<QRect> SnapTargets(const QString& frameName) const;

    // Stores the frame's rectangle clamped (ClampedFrame) and keeps it; the rectangle stored, or
    // none when the frame is not shown, its key is gone or the store refused the write.
    std::optional<QRect> Place(const QString& frameName, const QRect& rect);

private:
    const DataModuleAccess& m_texts;
    const std::optional<OutputMode> m_mode;
    QString m_only;
    QList<platform::WallpaperMonitor> m_monitors;
    QRect m_virtualDesktop;
    QList<PlacedFrame> m_frames;
};
