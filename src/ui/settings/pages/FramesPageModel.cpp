#include "FramesPageModel.h"

#include "Encodings.h"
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
    return int(std::nearbyint(pixels / 2.0));
}

}  // namespace

FramesPageModel::FramesPageModel(OutputMode set, Translate translate)
    : m_set(set), m_translate(std::move(translate)) {}

QString FramesPageModel::FramesKeyPath() const {
    return FrameStore::FramesKey(m_set);
}

QString FramesPageModel::FramePath(const QString& frameKey) const {
    return FramesKeyPath() + QLatin1Char('\\') + frameKey;
}

QList<FrameListEntry> FramesPageModel::Entries() {
    QList<FrameListEntry> entries;
    for (const StoredFrame& frame : m_frames.Frames(m_set)) {
        QString text;
        if (!frame.notes.isEmpty()) text = QStringLiteral("(%1) ").arg(frame.notes);
        QStringList parts;
        for (int i = 0; i < frame.subFramesOrder.size(); ++i) {
            const QString& key = frame.subFramesOrder[i];
            if (key.isEmpty()) continue;
            const auto subFrame = m_frames.SubFrame(key);
            if (!subFrame) continue;
            QString part =
                QString::number(i + 1) + QLatin1Char(':') +
                m_translate(QStringLiteral("TFormSettings.ListBoxDesktopBackgroundFrameList.%1."
                                           "Caption")
                                .arg(subFrame->type));
            if (!subFrame->notes.isEmpty()) part += QStringLiteral(" (%1)").arg(subFrame->notes);
            parts << part;
        }
        text += parts.join(QLatin1Char(' '));
        if (text.isEmpty())
            text = m_translate(
                QStringLiteral("TFormSettings.ListBoxDesktopBackgroundFrameList.NoSubFrames"));
        entries.append({frame.key, text, frame.enabled});
    }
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
    TSafeRegistry key;
    key.OpenKey(FramePath(frameKey), true);
    key.WriteInteger(Left, 0);
    key.WriteInteger(Top, 0);
    key.WriteInteger(Width, HalfOf(primaryMonitorSize.width()));
    key.WriteInteger(Height, HalfOf(primaryMonitorSize.height()));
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
    if (!platform::IsKeyName(frameKey) || !key.OpenKey(FramePath(frameKey), false))
        return std::nullopt;
    return QRect(key.IntegerOr(Left, 0), key.IntegerOr(Top, 0), key.IntegerOr(Width, 0),
                 key.IntegerOr(Height, 0));
}

bool FramesPageModel::MoveToOrigin(const QString& frameKey) {
    TSafeRegistry key;
    if (!platform::IsKeyName(frameKey) || !key.OpenKey(FramePath(frameKey), false)) return false;
    key.WriteInteger(Left, 0);
    key.WriteInteger(Top, 0);
    return true;
}

bool FramesPageModel::OverlapsNoMonitor(const QRect& frame, const QList<QRect>& monitors) {
    for (const QRect& monitor : monitors)
        if (monitor.intersects(frame)) return false;
    return true;
}
