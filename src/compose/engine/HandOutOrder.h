#pragma once

#include "FrameLayouts.h"

#include <QList>

// The order in which a subframe's pictures go to the workers, as indices into its layouts. With
// appearance effects they appear one after the other, so they go in their appearance rank.
// Without, only the end of the cycle counts: the largest photo files, which take longest to
// decode, go first, so that no worker is left with a long one while the others wait; ties and
// cards go in their rank.
QList<int> HandOutOrder(const QList<TImageLayout>& layouts, bool effects);
