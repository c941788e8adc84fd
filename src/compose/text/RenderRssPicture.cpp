#include "RenderRssPicture.h"

#include "CoverCrop.h"
#include "LoadImage.h"

#include <QThread>

QImage RenderRssPicture(const TRSSPhotoInfo& info, const PhotoLoading& loading) {
    const QSize box(info.width, info.height);
    if (info.files.isEmpty() || box.isEmpty()) return {};
    const LoadImageArgs args{{std::max(info.width, info.height), SizeLimitMode::Cover}, true};
    for (int attempt = 0; attempt < std::max(1, loading.attempts); ++attempt) {
        if (attempt > 0) {
            if (loading.stop && loading.stop->load()) break;
            QThread::msleep(loading.pauseMs);
        }
        const QImage image = LoadImage(info.files.first(), args);
        if (!image.isNull()) return CoverCrop(image, {box});
    }
    return {};
}
