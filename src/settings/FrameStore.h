#pragma once

#include "OutputMode.h"
#include "SettingsDatabase.h"
#include "TSafeRegistry.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A frame as the store keeps it: <output>\Frames\<key> with enabled and subFramesOrder.
struct StoredFrame {
    QString key;
    bool enabled = false;        // absent counts as off
    QStringList subFramesOrder;  // the subframe keys in showing order
    QString notes;               // the user's own words for it; empty when none
};

// A subframe as the store keeps it: SubFrames\<key> with enabled and type, and the values of its
// type below SubFrames\<key>\<type>.
struct StoredSubFrame {
    QString key;
    bool enabled = false;
    int type = 0;
    QString dataSourceGUID;   // the source the subframe draws from; empty when none
    QString notes;            // the user's own words for it; empty when none
    bool hasTypeKey = false;  // SubFrames\<key>\<type> exists
    QString uid;              // a birthdays subframe's Facebook account, in decimal
};

// What still names a data source: subframes that draw from it and frame backgrounds that take
// their photos from it.
struct DataSourceUsers {
    int subFrames = 0;
    int backgrounds = 0;
};

// The keys of one frame, open for reading its values afresh at each use.
struct OpenedFrame {
    std::shared_ptr<TSafeRegistry> frameKey;       // <output>\Frames\<key>
    std::shared_ptr<TSafeRegistry> backgroundKey;  // ...\<key>\Background; open when it exists
};

// The keys of one subframe; photosKey and textsKey are open only when those keys exist.
struct OpenedSubFrame {
    int type = 0;                                // the subframe's type when it was opened
    std::shared_ptr<TSafeRegistry> subFrameKey;  // SubFrames\<key>
    std::shared_ptr<TSafeRegistry> typeKey;      // SubFrames\<key>\<type>; open when it exists
    std::shared_ptr<TSafeRegistry> photosKey;    // ...\<type>\GeneralPhotos
    std::shared_ptr<TSafeRegistry> textsKey;     // ...\<type>\GeneralTexts
};

// The one walk of the frame keys: from an output's Frames key to its frames, and from a frame's
// subFramesOrder to the subframes and their type keys. Names that cannot be a single key name
// (empty, or holding a backslash) are skipped and never widened into the key above them, so one
// bad value can neither hide a frame nor delete its siblings. Values of another kind read as
// absent. On this thread's store connection.
class FrameStore {
public:
    FrameStore();
    explicit FrameStore(platform::SettingsDatabase& db);

    // The key that holds the frames of an output; empty for a number that names no output.
    static QString FramesKey(OutputMode mode);
    // The output whose frames lie below a Frames key path ("DesktopBackground\Frames", one
    // leading backslash allowed, case as the store compares); none for any other path.
    static std::optional<OutputMode> OutputOfFramesKey(const QString& framesKeyPath);

    // The frames of an output in the store's order.
    QList<StoredFrame> Frames(OutputMode mode);
    // The usable frame key names of an output in the store's order; none when the output's
    // Frames key does not open.
    std::optional<QStringList> FrameKeyNames(OutputMode mode);
    // The keys of a frame or subframe, held open by the run-time frame model; none when the
    // frame's or subframe's own key does not open.
    std::optional<OpenedFrame> OpenFrame(OutputMode mode, const QString& frameKey);
    std::optional<OpenedSubFrame> OpenSubFrame(const QString& subFrameKey);
    // None when the subframe's key does not exist or its name is not usable.
    std::optional<StoredSubFrame> SubFrame(const QString& key);
    // The data sources that the enabled subframes of the enabled frames of an output draw from,
    // in walk order, each once.
    QStringList DataSourcesInUse(OutputMode mode);
    // Every subframe (in a frame or not) and every frame background of any output that names the
    // source, compared without case as the store compares key names.
    DataSourceUsers UsersOfDataSource(const QString& sourceKey);

    int CountFrames(OutputMode mode, bool onlyEnabled);
    // Deletes a frame with its Background key, first its subframes when asked; whether it
    // existed.
    bool DeleteFrame(OutputMode mode, const QString& frameKey, bool withSubFrames);
    bool DeleteSubFrame(const QString& subFrameKey);

    // Writes a frame's rectangle (left, top, width, height) in one transaction, so that a reader
    // never sees half a move; false, writing nothing, when the frame's key does not exist.
    // Throws platform::StoreError when the store refuses the write.
    bool WriteFrameRectangle(OutputMode mode, const QString& frameKey, const QRect& rectangle);

private:
    platform::SettingsDatabase& m_db;
};
