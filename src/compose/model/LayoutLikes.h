#pragma once

#include "FrameLayouts.h"

#include <QString>

// The photo shows the user's like (or its absence) and a like count one higher (or lower, never
// below 0); false, and nothing changes, when it showed that state already.
bool ApplyFacebookLike(TFacebookPhoto& photo, bool liked);

// After the user liked or unliked a Facebook photo: every laid-out copy of it (by object id) shows
// the new state and a like count one higher or lower; a copy that shows that state already is
// left as it is. Returns how many copies changed.
int ApplyFacebookLikeToLayouts(TFrameLayouts& frames, const QString& objectId, bool liked);
