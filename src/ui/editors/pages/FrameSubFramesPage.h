#pragma once

#include "TSafeRegistry.h"

#include <QList>
#include <QString>

class TDM;
struct StoredSubFrame;

// One entry of the frame editor's subframe list.
struct SubFrameEntry {
    QString key;  // the subframe's key name below SubFrames
    QString text;
    bool enabled = false;
};

// The frame editor's subframe list over the frame key frameKeyPath: the subframes its
// subFramesOrder names, in that order, those without a key left out. Ticking writes the
// subframe's `enabled`; removing and reordering rewrite subFramesOrder from the listed keys (so
// names without a key leave it then), adding keeps them. Main thread; throws platform::StoreError
// when the store refuses a write.
class FrameSubFramesPage {
public:
    FrameSubFramesPage(TDM& dm, const QString& frameKeyPath);

    // False when the frame's key could not be opened (a path with an empty name): then the
    // list is empty and nothing is written.
    bool IsOpen() const { return m_frameKey.IsOpen(); }
    // Reads the list afresh.
    void Reload();
    const QList<SubFrameEntry>& Entries() const { return m_entries; }

    void SetEnabled(int row, bool enabled);
    // A new subframe key holding what an unchanged new subframe holds (WriteNewSubFrame); its
    // name, empty when the store would not take it or the frame's key is not open. Not listed
    // until Append.
    QString CreateSubFrame();
    // After the subframe editor closed on a new subframe: appends it to subFramesOrder as the
    // store holds it now, unless it is named there already, and reads the list afresh.
    void Append(const QString& subFrameKey);
    // Deletes the subframe of the row with everything below it; false for a row out of range.
    bool Remove(int row);
    // Moves the entry of row from to the position to (the last position for any to past the end),
    // as a drag and Ctrl+Up/Down do; false when nothing moved.
    bool Move(int from, int to);

private:
    QString EntryText(const StoredSubFrame& subFrame);
    void WriteOrder();

    TDM& m_dm;
    TSafeRegistry m_frameKey;
    QList<SubFrameEntry> m_entries;
};
