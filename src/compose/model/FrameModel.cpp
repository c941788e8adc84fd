/*
 * Keeps the frame layouts of one output mode in step with the frame store. LoadFrames and
 * LoadFrame open each frame key and fill its subframes from the comma list under that key.
 * SyncFrames drops frames whose keys vanished and loads the missing ones. SyncSubFrames reloads a
 * frame's subframes only when names, order or types changed. NextUsableSubFrame walks round from
 * the current subframe, and the free helpers read a frame's values straight from its key.
 */
#include "FrameModel.h"

#include "EditorRanges.h"
#include "Encodings.h"

namespace {

QStringList SubFramesOrder(const TFrameLayout& frame) {
    return SplitCommaList(frame.keys.frameKey->StringOr(QStringLiteral("subFramesOrder")));
}

}  // namespace

void FrameModel::LoadFrames() {
    const auto names = FrameStore().FrameKeyNames(m_mode);
    if (!names) return;
    for (const QString& name : *names) LoadFrame(name);
}

void FrameModel::LoadFrame(const QString& keyName) {
    // Removing first keeps one entry per key, and a key that no longer opens leaves no stale frame
    // behind.
    m_frames.removeIf([&keyName](const TFrameLayout& f) { return f.keyName == keyName; });
    const auto opened = FrameStore().OpenFrame(m_mode, keyName);
    if (!opened) return;
    TFrameLayout frame;
    frame.keyName = keyName;
    frame.keys = *opened;
    LoadSubFrames(frame);
    m_frames.append(std::move(frame));
}

void FrameModel::SyncFrames() {
    const auto names = FrameStore().FrameKeyNames(m_mode);
    if (!names) return;
    // Frames still in the store keep their places; only missing names are appended after them.
    m_frames.removeIf([&names](const TFrameLayout& f) { return !names->contains(f.keyName); });
    for (const QString& name : *names) {
        const bool loaded =
            std::any_of(m_frames.begin(), m_frames.end(),
                        [&name](const TFrameLayout& f) { return f.keyName == name; });
        if (!loaded) LoadFrame(name);
    }
}

void FrameModel::LoadSubFrames(TFrameLayout& frame) {
    frame.subFrames.clear();
    FrameStore store;
    for (const QString& name : SubFramesOrder(frame)) {
        if (name.isEmpty()) continue;  // an empty list item names nothing
        const auto opened = store.OpenSubFrame(name);
        if (!opened) continue;
        frame.subFrames.append(TSubFrame{name, opened->type, *opened, {}, {}});
    }
}

bool FrameModel::SyncSubFrames(TFrameLayout& frame) {
    const QStringList order = SubFramesOrder(frame);
    bool same = order.size() == frame.subFrames.size();
    // The loop stops at the first difference; a stored type that no longer matches the key's type
    // (default 0) also forces the reload.
    for (qsizetype i = 0; same && i < order.size(); ++i) {
        const TSubFrame& subFrame = frame.subFrames[i];
        same = subFrame.keyName == order[i] &&
               subFrame.keys.subFrameKey->IntegerOr(QStringLiteral("type"), 0) == subFrame.type;
    }
    if (same) return false;
    LoadSubFrames(frame);
    return true;
}

std::optional<int> FrameModel::NextUsableSubFrame(const TFrameLayout& frame,
                                                  const HasContent& hasContent) {
    const int count = int(frame.subFrames.size());
    for (int step = 1; step <= count; ++step) {
        // From the one after the current to the last, then from the first to the current.
        const int index = ((frame.currentSubFrame + step) % count + count) % count;
        const TSubFrame& subFrame = frame.subFrames[index];
        if (!subFrame.keys.subFrameKey->BoolOr(QStringLiteral("enabled"), true)) continue;
        // Birthday subframes are taken without the source check.
        if (subFrame.type == FacebookBirthdaysSubFrame) return index;
        const QString source =
            subFrame.keys.typeKey->IsOpen()
                ? subFrame.keys.typeKey->StringOr(QStringLiteral("dataSourceGUID"))
                : QString();
        if (hasContent(subFrame, source)) return index;
    }
    return std::nullopt;
}

bool FrameEnabled(const TFrameLayout& frame) {
    return frame.keys.frameKey->BoolOr(QStringLiteral("enabled"), true);
}

QRect FrameRectangle(const TFrameLayout& frame) {
    TSafeRegistry& key = *frame.keys.frameKey;
    return QRect(ReadInEditorRange(key, RangedValue::FrameLeft, 1),
                 ReadInEditorRange(key, RangedValue::FrameTop, 1),
                 ReadInEditorRange(key, RangedValue::FrameWidth, 1),
                 ReadInEditorRange(key, RangedValue::FrameHeight, 1));
}

QList<int> AppearanceRanks(int count, QRandomGenerator& random) {
    QList<int> ranks(std::max(count, 0), 0);
    // For count 3 and draws 2, 0, 2 the ranks are [1, 0, 2]; a count of 0 or below gives an empty
    // list.
    for (int k = 0; k < count; ++k) ranks[random.bounded(count)] = k;
    return ranks;
}
