#pragma once

#include "FrameLayouts.h"
#include "RenderPhoto.h"

#include <QImage>

// A birthday card (180 x 60 small, 180 x 120 large) as a premultiplied ARGB32 picture: the
// background colour, the friend's square picture, the name, the day of the month and the age and
// day texts. A missing picture is left out. Worker threads.
QImage RenderBirthdayCard(const TFacebookBirthdayLayoutInfo& info,
                          const PhotoLoading& loading = {});
