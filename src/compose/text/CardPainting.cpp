/*
 * Holds the helpers that the card renderers share: colour conversion, fonts, shrinking a font to a
 * width, loading cached pictures, and the final grayscale and opacity pass. Both loaders run
 * through WithRetries. It sleeps between attempts and gives up early once the loading's stop flag
 * is set.
 */
#include "CardPainting.h"

#include "Grayscale.h"
#include "Opacity.h"
#include "PictureCache.h"

#include <QFontMetrics>
#include <QThread>

#include <algorithm>

namespace {

constexpr int SmallestFont = 6;

// Calls attempt until it gives a picture, as often as loading allows.
template <class Attempt>
QImage WithRetries(const PhotoLoading& loading, Attempt attempt) {
    // Makes at least one attempt even when attempts is 0 or negative; the stop flag and the pause
    // are checked only before a retry, never before the first try.
    for (int i = 0; i < std::max(1, loading.attempts); ++i) {
        if (i > 0) {
            if (loading.stop && loading.stop->load()) break;
            QThread::msleep(loading.pauseMs);
        }
        QImage image = attempt();
        // A null image counts as a failure; any non-null one ends the retries.
        if (!image.isNull()) return image;
    }
    return {};
}

}  // namespace

QImage Faded(const QImage& image, int opacity) {
    // A null image, or one at full opacity, comes back unchanged without an Opacity pass.
    return image.isNull() || opacity == 255 ? image : Opacity(image, {opacity});
}

QColor StoredColour(quint32 stored, int opacity) {
    // Red is the lowest byte (0x000000FF is pure red), and the opacity, clamped into 0..255,
    // becomes the alpha.
    return QColor(int(stored & 0xff), int((stored >> 8) & 0xff), int((stored >> 16) & 0xff),
                  std::clamp(opacity, 0, 255));
}

QFont CardFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setBold(bold);
    // A zero or negative height is raised to 1 to stay a valid pixel size.
    font.setPixelSize(std::max(1, pixelHeight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

int ShrinkToWidth(const QString& text, const QString& family, bool bold, int start, int maxWidth) {
    int height = start;
    // Steps down one pixel at a time and stops at 6 even if the text is still too wide, so the
    // result can overflow maxWidth.
    while (height > SmallestFont &&
           QFontMetrics(CardFont(family, height, bold)).horizontalAdvance(text) > maxWidth)
        --height;
    return height;
}

QImage LoadCachedPicture(const QString& baseName, const QString& folder, const LoadImageArgs& args,
                         const PhotoLoading& loading) {
    if (baseName.isEmpty() || folder.isEmpty()) return {};
    // The lookup is repeated on every attempt, so a file that appears between tries is found.
    return WithRetries(loading, [&] {
        const QString file = FindCachedPicture(baseName, folder);
        return file.isEmpty() ? QImage() : LoadImage(file, args);
    });
}

QImage LoadPictureFile(const QString& path, const LoadImageArgs& args,
                       const PhotoLoading& loading) {
    if (path.isEmpty()) return {};
    return WithRetries(loading, [&] { return LoadImage(path, args); });
}

QImage FinishCard(QImage card, bool grayscale, int opacity) {
    if (card.isNull()) return card;
    // Grayscale comes first, then opacity, over the whole finished card.
    if (grayscale) card = Grayscale(card);
    if (opacity != 255) card = Opacity(card, {opacity});
    return card;
}
