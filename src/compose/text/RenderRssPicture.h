#pragma once

#include "FrameLayouts.h"
#include "RenderPhoto.h"

#include <QImage>

// The picture beside an RSS row: its first picture file, scaled to cover the box and cropped to
// exactly its size. Empty when the file cannot be loaded. Worker threads.
QImage RenderRssPicture(const TRSSPhotoInfo& info, const PhotoLoading& loading = {});
