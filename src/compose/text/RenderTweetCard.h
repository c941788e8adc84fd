#pragma once

#include "FrameLayouts.h"
#include "RenderPhoto.h"

#include <QImage>

// A tweet card (small 220 x 110 or large 320 x 160) as a premultiplied ARGB32 picture: the
// background colour or the author's banner, the avatar, the author's name, how long ago, and the
// tweet's text fitted into the rest. A missing avatar or banner is left out. Worker threads.
QImage RenderTweetCard(const TTwitterTweetLayoutInfo& info, const PhotoLoading& loading = {});
