#pragma once

#include "FrameLayouts.h"
#include "RenderPhoto.h"

#include <QImage>

// The worker's renderer for an image layout, chosen by its kind: a photo, a tweet card, a
// birthday card, a month header or an RSS picture. Empty when nothing could be rendered.
QImage RenderLayout(const TImageLayout& layout, const PhotoLoading& loading = {});
