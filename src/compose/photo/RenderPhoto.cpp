/*
 * Turns one photo layout into a picture on a worker thread. RenderPhoto dispatches on the photo
 * mode to the grid, polaroid or framed renderer. Each renderer loads the file through
 * LoadWithRetries inside a make function, which ScaledPhoto may serve from the cache under a
 * render text holding every size that shapes the result. Finish then applies grayscale, opacity
 * and, for polaroid and framed pictures, rotation after the cached step, so grayscale and opacity
 * never enter the cache key.
 */
#include "RenderPhoto.h"

#include "CentreColour.h"
#include "CoverCrop.h"
#include "DrawFittedText.h"
#include "FittedTemplates.h"
#include "Grayscale.h"
#include "LoadImage.h"
#include "Opacity.h"
#include "ResizeLanczos.h"
#include "Rotate.h"
#include "Rounding.h"
#include "ScaledPhotoCache.h"

#include <QPainter>
#include <QThread>

#include <cmath>
#include <numbers>

namespace {

// The caption on a polaroid: black at alpha 221.
const QColor CaptionColour(0, 0, 0, 0xDD);

QImage LoadWithRetries(const QString& file, const LoadImageArgs& args,
                       const PhotoLoading& loading) {
    // At least one attempt is made even when attempts is zero or negative. The stop flag is
    // checked only before a retry's pause, so the first attempt always runs and a stop never cuts
    // a load short.
    for (int attempt = 0; attempt < std::max(1, loading.attempts); ++attempt) {
        if (attempt > 0) {
            if (loading.stop && loading.stop->load()) break;
            QThread::msleep(loading.pauseMs);
        }
        QImage image = LoadImage(file, args);
        if (!image.isNull()) return image;
    }
    return {};
}

// The photo as scaled for its layout (before the finish), through the cache when there is one;
// render names every input of make besides the file.
QImage ScaledPhoto(const QString& file, const QString& render, const PhotoLoading& loading,
                   const std::function<QImage()>& make) {
    return loading.scaled ? loading.scaled->Scaled(file, render, make) : make();
}

// The side of the square a render box needs to hold the photo turned by the angle.
int TurnedLimit(int width, int height, int degrees) {
    // A whole turn needs only the longer side. Otherwise the diagonal of the rotated bounds is
    // taken: a 100 by 100 box at 45 degrees has bounds of about 141.4 by 141.4, which gives a
    // limit of 200.
    if (degrees % 360 == 0) return std::max(width, height);
    const double radians = degrees * std::numbers::pi / 180;
    const double c = std::abs(std::cos(radians)), s = std::abs(std::sin(radians));
    const double boundsW = width * c + height * s, boundsH = width * s + height * c;
    return RoundHalfEven(std::sqrt(boundsW * boundsW + boundsH * boundsH));
}

QImage Finish(QImage picture, const TPhotoInfo& photo, bool turn) {
    if (picture.isNull()) return picture;
    if (photo.grayscale) picture = Grayscale(picture);
    if (photo.opacity != 255) picture = Opacity(picture, {photo.opacity});
    if (turn && photo.rotation % 360 != 0)
        picture = Rotate(picture, {double(photo.rotation), true});
    return picture;
}

QImage RenderGrid(const TPhotoInfo& photo, const PhotoLoading& loading) {
    const int cell = photo.cell;
    // A cell of zero or less renders nothing.
    if (cell <= 0) return {};
    const QString render =
        QStringLiteral("grid %1 %2").arg(cell).arg(photo.forceSquare ? "square" : "fit");
    const QImage scaled = ScaledPhoto(photo.photoFile, render, loading, [&photo, &loading, cell] {
        // A square crop must cover the cell, so the shorter side is decoded to reach it; only
        // the centred square is decoded, and it is resized once.
        const SizeLimitMode mode = photo.forceSquare ? SizeLimitMode::Cover : SizeLimitMode::Fit;
        const QImage image = LoadWithRetries(
            photo.photoFile, {{cell, mode}, photo.forceSquare, photo.forceSquare}, loading);
        if (image.isNull()) return QImage();
        if (photo.forceSquare) return ResizeLanczos(image, {QSize(cell, cell)});
        const int longer = std::max(image.width(), image.height());
        const int shorter = std::min(image.width(), image.height());
        // For example, a 400 by 300 picture in a 100 cell has longer 400, shorter 300 and other
        // rounded to 75, so it is resized to 100 by 75; a portrait picture gets 75 by 100 instead.
        const int other = RoundHalfEven(double(cell) * shorter / longer);
        return ResizeLanczos(
            image, {image.width() >= image.height() ? QSize(cell, other) : QSize(other, cell)});
    });
    // Grid photos are never turned, so the finish skips rotation here.
    return Finish(scaled, photo, false);
}

QImage RenderPolaroid(const TPhotoInfo& photo, const PhotoLoading& loading) {
    if (photo.templateBitmap.isNull()) return {};
    const QSize box(photo.renderWidth, photo.renderHeight);
    // The card keeps the template's aspect inside the render box; an empty template or box ends
    // with an empty picture.
    const QSize cardSize = FitInto(photo.templateBitmap.size(), box);
    if (cardSize.isEmpty()) return {};
    QImage card = FittedTemplate(photo.templateBitmap, cardSize);
    if (card.isNull()) return {};
    // Template rectangles are scaled to the card by the height ratio alone, cut toward zero, with
    // one pixel added to each side. A 1000-pixel template on a 250-pixel card gives f of 4, so a
    // photo rectangle at 40, 60, 800 by 600 becomes 10, 15, 201 by 151.
    const double f = double(photo.templateBitmap.height()) / cardSize.height();
    const auto scaled = [f](const QRect& r) {
        return QRect(int(r.left() / f), int(r.top() / f), int(r.width() / f) + 1,
                     int(r.height() / f) + 1);
    };
    const QRect photoRect = scaled(photo.templatePhoto);
    const QRect textRect = scaled(photo.templateText);

    const QSize shown = photoRect.size();
    const QString render = QStringLiteral("polaroid %1x%2").arg(shown.width()).arg(shown.height());
    const QImage cropped = ScaledPhoto(photo.photoFile, render, loading, [&photo, &loading, shown] {
        // The photo is cropped to cover its rectangle before the card turns, so it is decoded to
        // cover that rectangle and resized once.
        const SizeLimit limit{std::max(shown.width(), shown.height()), SizeLimitMode::Cover};
        const QImage image = LoadWithRetries(photo.photoFile, {limit, true}, loading);
        return image.isNull() ? image : CoverCrop(image, {shown});
    });
    // A photo that cannot be loaded drops the whole card, so no card is shown without its photo.
    if (cropped.isNull()) return {};
    QPainter painter(&card);
    painter.drawImage(photoRect.topLeft(), cropped);
    painter.end();
    if (!photo.captionText.isEmpty())
        DrawFittedText(card, {photo.captionText, textRect, CaptionColour, photo.fontName});
    return Finish(card, photo, true);
}

QImage RenderFramed(const TPhotoInfo& photo, const PhotoLoading& loading) {
    const QSize box(photo.renderWidth, photo.renderHeight);
    // The border counts only when a border colour is enabled, and the fitted photo must then fit
    // inside the box less one border on each side.
    const int border = photo.borderColourEnabled ? photo.borderWidth : 0;
    const QSize inside = box - QSize(2 * border, 2 * border);
    // The decode limit grows with the rotation so the turned photo still has pixels to fill its
    // box. The limit and the inside size both go into the render text, so a change to either
    // scales the photo afresh.
    const int limit = TurnedLimit(box.width(), box.height(), photo.rotation);
    const QString render =
        QStringLiteral("framed %1 %2x%3").arg(limit).arg(inside.width()).arg(inside.height());
    const QImage fitted =
        ScaledPhoto(photo.photoFile, render, loading, [&photo, &loading, limit, inside] {
            const QImage image =
                LoadWithRetries(photo.photoFile, {{limit, SizeLimitMode::Fit}}, loading);
            if (image.isNull()) return QImage();
            const QSize size = FitInto(image.size(), inside);
            return size.isEmpty() ? QImage() : ResizeLanczos(image, {size});
        });
    if (fitted.isNull()) return {};
    if (!photo.borderColourEnabled) return Finish(fitted, photo, true);
    const quint32 stored = photo.borderColour;  // 0x00BBGGRR
    // A stored value keeps red in the low byte and blue in the third, hence the shifts; the
    // default 0xFFFFFF gives white.
    const QColor colour =
        photo.borderColourFromPhoto
            ? CentreColour(fitted)
            : QColor(int(stored & 0xff), int((stored >> 8) & 0xff), int((stored >> 16) & 0xff));
    // The frame is the fitted size plus a border on each side, so it can be narrower than the box
    // when the photo's aspect differs from the box's.
    QImage framed(fitted.size() + QSize(2 * border, 2 * border),
                  QImage::Format_ARGB32_Premultiplied);
    framed.fill(colour);
    QPainter(&framed).drawImage(border, border, fitted);
    return Finish(framed, photo, true);
}

}  // namespace

QSize FitInto(QSize size, QSize box) {
    if (size.isEmpty() || box.isEmpty()) return {};
    // The side with the smaller scale factor binds. Fitting 400 by 300 into 100 by 100 compares
    // 0.25 with 0.33, so the width binds and the result is 100 by 75; the other side never drops
    // below 1.
    if (double(box.width()) / size.width() <= double(box.height()) / size.height())
        return {box.width(), std::max(1, int(double(size.height()) * box.width() / size.width()))};
    return {std::max(1, int(double(size.width()) * box.height() / size.height())), box.height()};
}

QImage RenderPhoto(const TImageLayout& layout, const PhotoLoading& loading) {
    const TPhotoInfo& photo = layout.photo;
    switch (photo.photoMode) {
        // 1 and 0 are the Grid and Polaroid values of PhotoSettings::Mode; every other mode,
        // Framed included, renders framed.
        case 1:
            return RenderGrid(photo, loading);
        case 0:
            return RenderPolaroid(photo, loading);
        default:
            return RenderFramed(photo, loading);
    }
}
