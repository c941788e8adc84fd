#pragma once

#include "FrameLayouts.h"
#include "PhotoSettings.h"
#include "PolaroidTemplates.h"

#include <QRandomGenerator>

#include <functional>
#include <optional>

// The photos of one subframe laid out in its frame, on the main thread: where each goes, at what
// size and angle, and what the worker is to render. Ranks are drawn afterwards.

// One item of the data source, ready to be shown.
struct PhotoItem {
    QString file;               // the picture on disk
    QString caption;            // the hint
    QString polaroidText;       // written on a polaroid
    TImageLayout sourceRecord;  // the item's record, in the field of its source type
};

struct PhotoLayoutInput {
    PhotoSettings settings;
    QRect frame;           // virtual-screen coordinates, after the background's border
    QPoint virtualOffset;  // (|virtual screen left|, |virtual screen top|)
    // The data source's next item in turn; none when it has run dry.
    std::function<std::optional<PhotoItem>()> nextItem;
    // Polaroid mode: the templates, and a template's picture (empty when it does not exist).
    QList<PolaroidTemplate> templates;
    std::function<QImage(const QString& name)> templatePicture;
};

struct PhotoLayoutResult {
    QList<TImageLayout> layouts;
    bool ranDry = false;  // the source ran out while laying out: the frame is idle at once
};

PhotoLayoutResult LayOutPhotos(const PhotoLayoutInput& input, QRandomGenerator& random);
