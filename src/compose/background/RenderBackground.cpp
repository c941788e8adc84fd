/*
 * Renders a frame's background photo on a worker thread. The photo is decoded, scaled so that it
 * covers the frame, made gray if planned, and made translucent. The stop flag is checked once,
 * before the opacity pass.
 */
#include "RenderBackground.h"

#include "imageops/Grayscale.h"
#include "imageops/LoadImage.h"
#include "imageops/Opacity.h"
#include "imageops/ResizeLanczos.h"

QImage RenderBackground(const BackgroundJob& job, const std::atomic<bool>* stop) {
    const QSize frame = job.frameSize;
    if (frame.isEmpty()) return {};
    if (job.plan.kind != BackgroundPlan::Kind::PhotoFile &&
        job.plan.kind != BackgroundPlan::Kind::DataSourcePhoto)
        return {};
    if (job.photoFile.isEmpty()) return {};

    // Decoded so that it covers the frame: its shorter side reaches the frame's longer one.
    const QImage image =
        LoadImage(job.photoFile, {{std::max(frame.width(), frame.height()), SizeLimitMode::Cover}});
    if (image.isNull()) return {};
    QSize covering;
    // Example: a 1920 × 1080 frame and a 3000 × 2000 photo give 0.54 against 0.64, so the width
    // fits. The result is 1920 × 1280, and the 200 extra rows are left for the caller to crop.
    if (double(frame.height()) / image.height() > double(frame.width()) / image.width())
        covering =
            QSize(int(double(image.width()) / image.height() * frame.height()), frame.height());
    else
        covering =
            QSize(frame.width(), int(double(image.height()) / image.width() * frame.width()));
    // expandedTo keeps a very thin photo, whose short side truncates to 0, from asking for an
    // empty size.
    QImage picture = ResizeLanczos(image, {covering.expandedTo(QSize(1, 1))});
    if (job.plan.grayscale) picture = Grayscale(picture);
    if (stop && stop->load()) return {};
    // Opacity is forced into 0–255, and a fully opaque plan skips the extra pass.
    const int opacity = std::clamp(job.plan.opacity, 0, 255);
    if (opacity != 255) picture = Opacity(picture, {opacity});
    return picture;
}
