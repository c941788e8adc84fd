/*
 * Holds one snapshot of the monitors and the frame rectangles. Reload refills it from the store,
 * and Place updates it after each successful write. The set's output mode is fixed at construction
 * from the key path; without a mode, Reload leaves no frames and Place refuses. Indices and snap
 * targets come from the snapshot, so they reflect the last Reload and any later Place calls.
 */
#include "FramePlacementModel.h"

#include "EditorRanges.h"
#include "FrameListText.h"
#include "PlacementGeometry.h"
#include "ScreenMonitors.h"
#include "SettingsDatabase.h"

#include <QDebug>

FramePlacementModel::FramePlacementModel(const DataModuleAccess& texts,
                                         const QString& framesKeyPath)
    : m_texts(texts), m_mode(FrameStore::OutputOfFramesKey(framesKeyPath)) {}

void FramePlacementModel::Reload() {
    m_monitors = ScreenMonitors();
    // A null rectangle is ignored by united, so the result is just the union of the monitor
    // rectangles.
    m_virtualDesktop = QRect();
    for (const platform::WallpaperMonitor& monitor : m_monitors)
        m_virtualDesktop = m_virtualDesktop.united(monitor.rect);
    m_frames.clear();
    if (!m_mode) return;
    FrameStore store;
    for (const StoredFrame& frame : store.Frames(*m_mode)) {
        // The one frame an editor is on is shown even before it is enabled (a new frame).
        if (m_only.isEmpty() ? !frame.enabled : frame.key != m_only) continue;
        const auto opened = store.OpenFrame(*m_mode, frame.key);
        // A frame whose key cannot be opened is left out, not shown at some assumed place.
        if (!opened) continue;
        // Absent values read as the desktop reads them, so that the view shows what it draws.
        TSafeRegistry& key = *opened->frameKey;
        const QRect rect(ReadInEditorRange(key, RangedValue::FrameLeft, 1),
                         ReadInEditorRange(key, RangedValue::FrameTop, 1),
                         ReadInEditorRange(key, RangedValue::FrameWidth, 1),
                         ReadInEditorRange(key, RangedValue::FrameHeight, 1));
        m_frames.append({frame.key, rect, FrameListText(store, frame, m_texts)});
    }
}

int FramePlacementModel::IndexOf(const QString& frameName) const {
    for (qsizetype i = 0; i < m_frames.size(); ++i)
        if (m_frames[i].name == frameName) return int(i);
    return -1;
}

QList<QRect> FramePlacementModel::SnapTargets(const QString& frameName) const {
    QList<QRect> targets;
    for (const platform::WallpaperMonitor& monitor : m_monitors) targets << monitor.rect;
    for (const PlacedFrame& frame : m_frames)
        if (frame.name != frameName) targets << frame.rect;
    return targets;
}

std::optional<QRect> FramePlacementModel::Place(const QString& frameName, const QRect& rect) {
    const int index = IndexOf(frameName);
    if (index < 0 || !m_mode) return std::nullopt;
    // The clamp uses the virtual desktop from the last Reload and the default edges argument.
    const QRect stored = ClampedFrame(rect, m_virtualDesktop);
    try {
        // A false return and a thrown store error both leave the snapshot unchanged and return no
        // rectangle; only the error is logged.
        if (!FrameStore().WriteFrameRectangle(*m_mode, frameName, stored)) return std::nullopt;
    } catch (const platform::StoreError& error) {
        qWarning().noquote() << QStringLiteral("settings: the frame \"%1\" was not placed: %2")
                                    .arg(frameName, QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    // The snapshot changes only after the store accepted the write, so it never shows a place the
    // store does not hold.
    m_frames[index].rect = stored;
    return stored;
}
