/*
 * Places the photos of one subframe in its frame and fills in, for each, the record the worker
 * later renders. LayOutPhotos takes the grid path for grid mode and the mounted path for polaroid
 * and framed modes. Both paths get a cell size and cell places from the grid geometry, pull one
 * item from nextItem for each place, and stamp it through LayoutFor. The mounted path also draws a
 * template, a rotation and, once every photo is placed, a jitter offset from the one random
 * generator, in that order.
 */
#include "PhotoLayouts.h"

#include "GridGeometry.h"
#include "MountedPhotoGeometry.h"

namespace {

// Starts from the item's own record so its source fields survive, then overwrites the place, size,
// kind and the photo settings that all modes share; each caller then adds the fields of its own
// mode.
TImageLayout LayoutFor(const PhotoItem& item, const PhotoLayoutInput& input, QPoint place,
                       int size) {
    TImageLayout layout = item.sourceRecord;
    layout.caption = item.caption;
    layout.left = place.x();
    layout.top = place.y();
    layout.size = size;
    layout.kind = LayoutKind::Photo;
    layout.status = LayoutStatus::Waiting;
    TPhotoInfo& photo = layout.photo;
    photo.photoMode = input.settings.photoMode;
    photo.photoFile = item.file;
    photo.opacity = input.settings.opacity;
    photo.grayscale = input.settings.grayscale;
    photo.frameRect = input.frame;
    return layout;
}

PhotoLayoutResult LayOutGrid(const PhotoLayoutInput& input) {
    PhotoLayoutResult result;
    const PhotoSettings& s = input.settings;
    const GridGeometry grid =
        ComputeGridGeometry(s.numberOfPhotos, input.frame.width(), input.frame.height(), s.border);
    if (grid.cell <= 0) return result;  // no room for a photo
    for (const QPoint place :
         GridCellPlaces(grid, s.numberOfPhotos, input.frame, input.virtualOffset)) {
        const auto item = input.nextItem();
        if (!item) {
            // A short source ends the layout with the photos placed so far, and the flag tells the
            // caller the frame can go idle.
            result.ranDry = true;
            break;
        }
        TImageLayout layout = LayoutFor(*item, input, place, grid.cell);
        layout.photo.cell = grid.cell;
        layout.photo.renderWidth = layout.photo.renderHeight = grid.cell;
        layout.photo.forceSquare = s.forceSquare;
        result.layouts << layout;
    }
    return result;
}

PhotoLayoutResult LayOutMounted(const PhotoLayoutInput& input, QRandomGenerator& random) {
    PhotoLayoutResult result;
    const PhotoSettings& s = input.settings;
    const bool polaroid = s.photoMode == PhotoSettings::Polaroid;
    const GridGeometry grid = ComputeGridGeometry(s.numberOfPhotos, input.frame.width(),
                                                  input.frame.height(), s.rotation == 0);
    if (grid.cell <= 0) return result;
    // The picture's side is derived from the cell and the rotation range, and every mounted photo
    // in this frame gets that same side.
    const int renderSize = MountedRenderSize(grid.cell, s.rotation);
    for (const QPoint place :
         MountedCellPlaces(grid, s.numberOfPhotos, input.frame, input.virtualOffset)) {
        const auto item = input.nextItem();
        if (!item) {
            result.ranDry = true;
            break;
        }
        TImageLayout layout = LayoutFor(*item, input, place, grid.cell);
        TPhotoInfo& photo = layout.photo;
        if (polaroid) {
            // When there are no templates, or the chosen picture is missing, the loop stops there.
            // This item and every later place get no layout, and ranDry stays false.
            if (input.templates.isEmpty()) break;
            const PolaroidTemplate& chosen =
                input.templates[int(random.bounded(int(input.templates.size())))];
            photo.templateBitmap = input.templatePicture(chosen.name);
            if (photo.templateBitmap.isNull()) break;  // the photo at hand is dropped
            photo.templatePhoto = chosen.photo;
            photo.templateText = chosen.text;
            photo.captionText = item->polaroidText;
        } else {
            photo.borderWidth = FramedBorderWidth(renderSize);
            photo.borderColour = s.borderColour;
            photo.borderColourEnabled = s.borderColourEnabled;
            photo.borderColourFromPhoto = s.borderColourFromPhoto;
        }
        // The rotation is drawn after the template, so the order of draws from random stays fixed
        // for a given mode.
        photo.rotation = MountedRotation(s.rotation, random);
        photo.renderWidth = photo.renderHeight = renderSize;
        layout.randomPlacement = s.jitter >= 1;
        result.layouts << layout;
    }
    // Offsets are drawn only after the loop, so all rotations come before any jitter. Each layout
    // gets its own offset, scaled by the render size, the jitter and the grid's shape.
    if (s.jitter > 0)
        for (TImageLayout& layout : result.layouts) {
            const QPoint offset =
                JitterOffset(renderSize, s.jitter, grid.columns, grid.rows, random);
            layout.left += offset.x();
            layout.top += offset.y();
        }
    return result;
}

}  // namespace

PhotoLayoutResult LayOutPhotos(const PhotoLayoutInput& input, QRandomGenerator& random) {
    return input.settings.photoMode == PhotoSettings::Grid ? LayOutGrid(input)
                                                           : LayOutMounted(input, random);
}
