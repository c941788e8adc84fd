#pragma once

#include "LoadImage.h"
#include "RenderPhoto.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

// Small pieces the card renderers share. Safe on any thread.

// A stored colour (0x00BBGGRR) at an opacity of 0..255.
QColor StoredColour(quint32 stored, int opacity);

// A card font of the given pixel height, anti-aliased.
QFont CardFont(const QString& family, int pixelHeight, bool bold);

// The largest pixel height from start down to 6 at which the text is no wider than maxWidth.
int ShrinkToWidth(const QString& text, const QString& family, bool bold, int start, int maxWidth);

// A cached picture of the folder by its base name, loaded as args say; the lookup and the load are
// tried again as loading says, as the picture may still be downloading. Empty when there is no
// such picture.
QImage LoadCachedPicture(const QString& baseName, const QString& folder, const LoadImageArgs& args,
                         const PhotoLoading& loading);
// The same for a full path.
QImage LoadPictureFile(const QString& path, const LoadImageArgs& args, const PhotoLoading& loading);

// The image at the opacity (0..255); itself at 255.
QImage Faded(const QImage& image, int opacity);

// Gray when asked, then the whole card at the opacity.
QImage FinishCard(QImage card, bool grayscale, int opacity);
