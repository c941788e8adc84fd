#pragma once

#include "FrameLayouts.h"

#include <QImage>

// A block of the card size in the background colour with the text centred on it, its font shrunk
// until the text keeps 25 pixels clear of the block's width and height. Worker threads.
QImage RenderMonthHeader(const TSimpleBackgroundAndTextPhotoInfo& info);
