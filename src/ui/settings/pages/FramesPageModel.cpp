/*
 * Backs one frames tab. The OutputMode given at construction picks the frame set, and every method
 * reads or writes that set through FrameStore or through the frame's key path. Entries lists the
 * frames with their text from FrameListText, and SetEnabled, Geometry and MoveToOrigin act on a
 * single frame's key. AddFrame creates a key and writes its first rectangle. SubFrameCount lets a
 * caller say how many subframes a RemoveFrame takes with it before deleting. OverlapsNoMonitor
 * only compares rectangles.
 */
#include "FramesPageModel.h"

#include "Encodings.h"
#include "FrameListText.h"
#include "SettingsDatabase.h"
#include "TSafeRegistry.h"

#include <cmath>

namespace {

const QString Left = QStringLiteral("left");
const QString Top = QStringLiteral("top");
const QString Width = QStringLiteral("width");
const QString Height = QStringLiteral("height");

// Halves to even, as the program rounds geometry everywhere.
int HalfOf(int pixels) {
    // In the default rounding mode, std::nearbyint rounds halves to even: 1367 / 2 = 683.5 gives
    // 684, while 1365 / 2 = 682.5 gives 682.
    return int(std::nearbyint(pixels / 2.0));
}

}  // namespace

FramesPageModel::FramesPageModel(OutputMode set, const DataModuleAccess& texts)
    : m_set(set), m_texts(texts) {}

QString FramesPageModel::FramesKeyPath() const {
    return FrameStore::FramesKey(m_set);
}

QString FramesPageModel::FramePath(const QString& frameKey) const {
    return FramesKeyPath() + QLatin1Char('\\') + frameKey;
}

QList<FrameListEntry> FramesPageModel::Entries() {
    QList<FrameListEntry> entries;
    for (const StoredFrame& frame : m_frames.Frames(m_set))
        entries.append({frame.key, FrameListText(m_frames, frame, m_texts), frame.enabled});
    return entries;
}

bool FramesPageModel::SetEnabled(const QString& frameKey, bool enabled) {
    TSafeRegistry key;
    if (!platform::IsKeyName(frameKey) || !key.OpenKey(FramePath(frameKey), false)) return false;
    key.WriteBool(QStringLiteral("enabled"), enabled);
    return true;
}

QString FramesPageModel::AddFrame(QSize primaryMonitorSize) {
    const QString frameKey = NewIdentifier();
    // Creates the frame's key before the rectangle is written into it.
    TSafeRegistry().OpenKey(FramePath(frameKey), true);
    m_frames.WriteFrameRectangle(
        m_set, frameKey,
        QRect(0, 0, HalfOf(primaryMonitorSize.width()), HalfOf(primaryMonitorSize.height())));
    return frameKey;
}

int FramesPageModel::SubFrameCount(const QString& frameKey) {
    int count = 0;
    for (const StoredFrame& frame : m_frames.Frames(m_set))
        if (frame.key.compare(frameKey, Qt::CaseInsensitive) == 0)
            for (const QString& subFrame : frame.subFramesOrder)
                if (!subFrame.isEmpty() && m_frames.SubFrame(subFrame)) ++count;
    return count;
}

bool FramesPageModel::RemoveFrame(const QString& frameKey) {
    return m_frames.DeleteFrame(m_set, frameKey, true);
}

std::optional<QRect> FramesPageModel::Geometry(const QString& frameKey) {
    TSafeRegistry key;
    // Missing values read as 0, so a frame key without them yields an empty rectangle at 0,0
    // rather than none.
    if (!platform::IsKeyName(frameKey) || !key.OpenKey(FramePath(frameKey), false))
        return std::nullopt;
    return QRect(key.IntegerOr(Left, 0), key.IntegerOr(Top, 0), key.IntegerOr(Width, 0),
                 key.IntegerOr(Height, 0));
}

bool FramesPageModel::MoveToOrigin(const QString& frameKey) {
    const auto geometry = Geometry(frameKey);
    return geometry &&
           m_frames.WriteFrameRectangle(m_set, frameKey, QRect({0, 0}, geometry->size()));
}

bool FramesPageModel::OverlapsNoMonitor(const QRect& frame, const QList<QRect>& monitors) {
    for (const QRect& monitor : monitors)
        if (monitor.intersects(frame)) return false;
    return true;
}
