#pragma once

#include "ComposeHost.h"
#include "FrameLayouts.h"
#include "LabelPlan.h"

#include <QPoint>
#include <QRect>

// What a text subframe shows this time: cards and pictures for the workers, labels for the
// scene.
struct TextSubFrameLayout {
    bool shown = false;  // false: the source is not available (or the account is gone)
    QList<TImageLayout> layouts;
    QList<PlannedLabel> labels;
};

// Lays out a birthdays, trends, RSS or tweets subframe in the frame (virtual-screen coordinates),
// taking the items of its source in turn. Main thread.
TextSubFrameLayout LayOutTextSubFrame(ComposeHost& host, const TSubFrame& subFrame,
                                      const QRect& frame, QPoint virtualOffset);

// Whether the subframe type shows text: birthdays, trends, RSS or tweets.
bool IsTextSubFrame(int type);
