/*
 * Reads, counts and deletes the frame and subframe keys of the settings store, through
 * TSafeRegistry accessors on the connection held in m_db. Each output's frames lie below its own
 * Frames key. All subframes lie below one shared SubFrames key, and a frame reaches its subframes
 * only through the comma list in its subFramesOrder value. Each frame or subframe name, whether
 * from the store or from a caller, passes UsableName before it is joined into a path.
 * DataSourcesInUse, UsersOfDataSource and CountFrames build on Frames, FrameKeyNames and SubFrame,
 * so each call reads the store afresh.
 */
#include "FrameStore.h"

#include "Encodings.h"
#include "TSafeRegistry.h"

#include <QDebug>

namespace {

// The trailing backslash lets a subframe name be appended directly; UsersOfDataSource chops it off
// to open the SubFrames key itself.
const QString SubFramesKey = QStringLiteral("SubFrames\\");

// Logs each rejected name together with its kind ("frame" or "subframe"), so a skipped entry
// leaves a warning in the log.
bool UsableName(const QString& name, const char* what) {
    if (platform::IsKeyName(name)) return true;
    qWarning().noquote() << QStringLiteral("settings: skipped the %1 \"%2\": not a usable key name")
                                .arg(QLatin1String(what), name);
    return false;
}

}  // namespace

// Keeps only a reference to this thread's connection; nothing is opened until a method runs.
FrameStore::FrameStore() : m_db(platform::SettingsDatabase::ForCurrentThread()) {}

// Only a reference to db is kept, so db must outlive this store.
FrameStore::FrameStore(platform::SettingsDatabase& db) : m_db(db) {}

QString FrameStore::FramesKey(OutputMode mode) {
    // The enum's number is the frame set code, so Logon (2) gives "LogonScreen\\Frames". A number
    // outside 0 to 3 gives the empty key that the methods below test for.
    return FramesKeyOfSet(int(mode));
}

std::optional<OutputMode> FrameStore::OutputOfFramesKey(const QString& framesKeyPath) {
    QString path = framesKeyPath;
    // Only one leading backslash is dropped; a path with two never matches.
    if (path.startsWith(QLatin1Char('\\'))) path.remove(0, 1);
    for (const OutputMode mode : AllOutputModes)
        if (path.compare(FramesKey(mode), Qt::CaseInsensitive) == 0) return mode;
    return std::nullopt;
}

QList<StoredFrame> FrameStore::Frames(OutputMode mode) {
    QList<StoredFrame> frames;
    const QString framesKey = FramesKey(mode);
    TSafeRegistry list(m_db);
    // An unknown mode or a missing Frames key gives an empty list, which looks the same as an
    // output with no frames; FrameKeyNames keeps the difference.
    if (framesKey.isEmpty() || !list.OpenKey(framesKey, false)) return frames;
    for (const QString& name : list.GetKeyNames()) {
        TSafeRegistry key(m_db);
        // A frame whose name is unusable, or whose key does not open, is left out and the walk
        // goes on.
        if (!UsableName(name, "frame") || !key.OpenKey(framesKey + QLatin1Char('\\') + name, false))
            continue;
        StoredFrame frame;
        frame.key = name;
        // Missing values take defaults: not enabled, no notes, and an empty subFramesOrder that
        // SplitCommaList turns into the empty list.
        frame.enabled = key.BoolOr(QStringLiteral("enabled"), false);
        frame.subFramesOrder = SplitCommaList(key.StringOr(QStringLiteral("subFramesOrder")));
        frame.notes = key.StringOr(QStringLiteral("notes"));
        frames.append(frame);
    }
    return frames;
}

std::optional<QStringList> FrameStore::FrameKeyNames(OutputMode mode) {
    const QString framesKey = FramesKey(mode);
    TSafeRegistry list(m_db);
    // Unlike Frames, a Frames key that does not open gives none rather than an empty list.
    if (framesKey.isEmpty() || !list.OpenKey(framesKey, false)) return std::nullopt;
    QStringList names;
    for (const QString& name : list.GetKeyNames())
        if (UsableName(name, "frame")) names << name;
    return names;
}

std::optional<OpenedFrame> FrameStore::OpenFrame(OutputMode mode, const QString& frameKey) {
    const QString framesKey = FramesKey(mode);
    if (framesKey.isEmpty() || !UsableName(frameKey, "frame")) return std::nullopt;
    const QString path = framesKey + QLatin1Char('\\') + frameKey;
    OpenedFrame opened;
    // Shared pointers keep each accessor alive for as long as any copy of the result holds it.
    opened.frameKey = std::make_shared<TSafeRegistry>(m_db);
    if (!opened.frameKey->OpenKey(path, false)) return std::nullopt;
    opened.backgroundKey = std::make_shared<TSafeRegistry>(m_db);
    // The Background key is optional: its open result is ignored, so the frame is returned with
    // backgroundKey unopened when that key is absent.
    opened.backgroundKey->OpenKey(path + QStringLiteral("\\Background"), false);
    return opened;
}

std::optional<OpenedSubFrame> FrameStore::OpenSubFrame(const QString& subFrameKey) {
    if (!UsableName(subFrameKey, "subframe")) return std::nullopt;
    const QString path = SubFramesKey + subFrameKey;
    OpenedSubFrame opened;
    opened.subFrameKey = std::make_shared<TSafeRegistry>(m_db);
    if (!opened.subFrameKey->OpenKey(path, false)) return std::nullopt;
    // The type is read once; a missing type gives 0. The type key path is built from it, so type 3
    // opens SubFrames\<key>\3.
    opened.type = opened.subFrameKey->IntegerOr(QStringLiteral("type"), 0);
    const QString typePath = path + QLatin1Char('\\') + QString::number(opened.type);
    opened.typeKey = std::make_shared<TSafeRegistry>(m_db);
    opened.photosKey = std::make_shared<TSafeRegistry>(m_db);
    opened.textsKey = std::make_shared<TSafeRegistry>(m_db);
    // All three type accessors exist even when nothing opens, so callers need no null checks.
    // Photos and texts are tried only below a type key that opened.
    if (opened.typeKey->OpenKey(typePath, false)) {
        opened.photosKey->OpenKey(typePath + QStringLiteral("\\GeneralPhotos"), false);
        opened.textsKey->OpenKey(typePath + QStringLiteral("\\GeneralTexts"), false);
    }
    return opened;
}

std::optional<StoredSubFrame> FrameStore::SubFrame(const QString& key) {
    TSafeRegistry subFrameKey(m_db);
    if (!UsableName(key, "subframe") || !subFrameKey.OpenKey(SubFramesKey + key, false))
        return std::nullopt;
    StoredSubFrame subFrame;
    subFrame.key = key;
    subFrame.enabled = subFrameKey.BoolOr(QStringLiteral("enabled"), false);
    subFrame.type = subFrameKey.IntegerOr(QStringLiteral("type"), 0);
    subFrame.notes = subFrameKey.StringOr(QStringLiteral("notes"));
    TSafeRegistry typeKey(m_db);
    // dataSourceGUID and uid live in the type's own subkey. A subframe whose type key is missing
    // reports hasTypeKey false and leaves both values empty.
    if (typeKey.OpenKey(SubFramesKey + key + QLatin1Char('\\') + QString::number(subFrame.type),
                        false)) {
        subFrame.hasTypeKey = true;
        subFrame.dataSourceGUID = typeKey.StringOr(QStringLiteral("dataSourceGUID"));
        subFrame.uid = typeKey.StringOr(QStringLiteral("uid"));
    }
    return subFrame;
}

QStringList FrameStore::DataSourcesInUse(OutputMode mode) {
    QStringList sources;
    for (const StoredFrame& frame : Frames(mode)) {
        // Disabled frames are skipped whole; a subframe counts only through an enabled frame that
        // lists it.
        if (!frame.enabled) continue;
        for (const QString& key : frame.subFramesOrder) {
            if (key.isEmpty()) continue;  // an empty list item names nothing
            const auto subFrame = SubFrame(key);
            // A source named by several subframes, or by one subframe listed in several frames, is
            // added once, at its first place in the walk. The contains check is case-sensitive.
            if (subFrame && subFrame->enabled && !subFrame->dataSourceGUID.isEmpty() &&
                !sources.contains(subFrame->dataSourceGUID))
                sources << subFrame->dataSourceGUID;
        }
    }
    return sources;
}

DataSourceUsers FrameStore::UsersOfDataSource(const QString& sourceKey) {
    DataSourceUsers users;
    // An empty key would match every subframe and background that names no source, so it counts
    // nothing.
    if (sourceKey.isEmpty()) return users;
    const auto names = [](const QString& value, const QString& key) {
        return value.compare(key, Qt::CaseInsensitive) == 0;
    };
    TSafeRegistry subFrames(m_db);
    // Every subframe below SubFrames is checked, whether or not a frame lists it. Subframes of
    // type 0 are not counted, even when they name the source.
    if (subFrames.OpenKey(SubFramesKey.chopped(1), false))
        for (const QString& key : subFrames.GetKeyNames())
            if (const auto subFrame = SubFrame(key);
                subFrame && subFrame->type != 0 && names(subFrame->dataSourceGUID, sourceKey))
                ++users.subFrames;
    // Each output's frames come from FrameKeyNames, so unusable frame names are skipped. An output
    // whose Frames key does not open adds nothing.
    for (const OutputMode mode : AllOutputModes) {
        const QString framesKey = FramesKey(mode);
        for (const QString& frame : FrameKeyNames(mode).value_or(QStringList())) {
            TSafeRegistry background(m_db);
            if (background.OpenKey(
                    framesKey + QLatin1Char('\\') + frame + QStringLiteral("\\Background"),
                    false) &&
                names(background.StringOr(QStringLiteral("backgroundDataSourceGUID")), sourceKey))
                ++users.backgrounds;
        }
    }
    return users;
}

int FrameStore::CountFrames(OutputMode mode, bool onlyEnabled) {
    const QList<StoredFrame> frames = Frames(mode);
    // Counts come from Frames, so frames with unusable names or keys that do not open are left out
    // of both counts.
    if (!onlyEnabled) return int(frames.size());
    return int(std::count_if(frames.begin(), frames.end(),
                             [](const StoredFrame& frame) { return frame.enabled; }));
}

bool FrameStore::DeleteFrame(OutputMode mode, const QString& frameKey, bool withSubFrames) {
    const QString framesKey = FramesKey(mode);
    if (framesKey.isEmpty() || !UsableName(frameKey, "frame")) return false;
    const QString path = framesKey + QLatin1Char('\\') + frameKey;
    // Subframes go first because their keys come from the frame's own subFramesOrder value, which
    // can no longer be read once the frame's key is deleted.
    if (withSubFrames) {
        TSafeRegistry frame(m_db);
        if (frame.OpenKey(path, false))
            for (const QString& subFrame :
                 SplitCommaList(frame.StringOr(QStringLiteral("subFramesOrder"))))
                if (!subFrame.isEmpty()) DeleteSubFrame(subFrame);
    }
    // DeleteKey is given the path with one leading backslash, unlike the OpenKey calls above.
    return TSafeRegistry(m_db).DeleteKey(QLatin1Char('\\') + path);
}

bool FrameStore::DeleteSubFrame(const QString& subFrameKey) {
    if (!UsableName(subFrameKey, "subframe")) return false;
    return TSafeRegistry(m_db).DeleteKey(QLatin1Char('\\') + SubFramesKey + subFrameKey);
}

bool FrameStore::WriteFrameRectangle(OutputMode mode, const QString& frameKey,
                                     const QRect& rectangle) {
    const QString framesKey = FramesKey(mode);
    if (framesKey.isEmpty() || !UsableName(frameKey, "frame")) return false;
    TSafeRegistry key(m_db);
    // The frame's key must already open; otherwise nothing is written and false is returned.
    if (!key.OpenKey(framesKey + QLatin1Char('\\') + frameKey, false)) return false;
    // A write that the store refuses throws out of InTransaction, so true is returned only after
    // all four writes.
    m_db.InTransaction([&] {
        key.WriteInteger(QStringLiteral("left"), rectangle.left());
        key.WriteInteger(QStringLiteral("top"), rectangle.top());
        key.WriteInteger(QStringLiteral("width"), rectangle.width());
        key.WriteInteger(QStringLiteral("height"), rectangle.height());
    });
    return true;
}
