/*
 * Loads the picture of an RSS row, scaled and cropped to its box, with retries and an optional
 * cache of scaled pictures.
 */
#include "RenderRssPicture.h"

#include "CoverCrop.h"
#include "LoadImage.h"
#include "ScaledPhotoCache.h"

#include <QThread>

namespace {

QImage LoadCropped(const QString& file, QSize box, const PhotoLoading& loading) {
    // Decoding is limited by the longer box side in Cover mode; CoverCrop then trims the result to
    // the box.
    const LoadImageArgs args{{std::max(box.width(), box.height()), SizeLimitMode::Cover}, true};
    // Same retry rule as the card loaders: at least one try, with the pause and the stop check
    // only before a retry.
    for (int attempt = 0; attempt < std::max(1, loading.attempts); ++attempt) {
        if (attempt > 0) {
            if (loading.stop && loading.stop->load()) break;
            QThread::msleep(loading.pauseMs);
        }
        const QImage image = LoadImage(file, args);
        if (!image.isNull()) return CoverCrop(image, {box});
    }
    return {};
}

}  // namespace

QImage RenderRssPicture(const TRSSPhotoInfo& info, const PhotoLoading& loading) {
    const QSize box(info.width, info.height);
    // Only the first file is used; no files, or a box with no area, give an empty image.
    if (info.files.isEmpty() || box.isEmpty()) return {};
    const QString& file = info.files.first();
    const auto make = [&] { return LoadCropped(file, box, loading); };
    // Without a cache the picture is made directly; with one, make goes to it with the file and a
    // tag naming the box size, such as "rss 120x80".
    if (!loading.scaled) return make();
    return loading.scaled->Scaled(
        file, QStringLiteral("rss %1x%2").arg(box.width()).arg(box.height()), make);
}
