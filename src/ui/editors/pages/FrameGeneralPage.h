#pragma once

#include "FrameGeometrySteps.h"
#include "TSafeRegistry.h"

#include <QList>
#include <QRect>
#include <QString>

// The frame editor's general page over the frame key <framesKeyPath>\<frameName>: the notes and
// the rectangle that the position and size buttons change. Opening creates the frame key and
// writes `enabled` back with the value read (true when absent), so that a new frame is enabled;
// it writes nothing else. Main thread; throws platform::StoreError when the store refuses a
// write.
class FrameGeneralPage {
public:
    FrameGeneralPage(const QString& framesKeyPath, const QString& frameName);

    // False when the key could not be opened (a name that is no key name): then nothing is read
    // or written.
    bool IsOpen() const { return m_key.IsOpen(); }

    QString Notes();
    void SetNotes(const QString& notes);

    // The stored rectangle, each number brought into the range a display can have.
    QRect Geometry();
    // Applies a button to the stored rectangle against the monitors (device pixels), writes the
    // result once and returns it.
    QRect Move(FrameMove move, const QList<QRect>& monitors);
    QRect Size(FrameSize size, const QList<QRect>& monitors);

private:
    void WriteGeometry(const QRect& rectangle);

    TSafeRegistry m_key;
};
