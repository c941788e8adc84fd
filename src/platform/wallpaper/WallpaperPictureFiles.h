#pragma once

#include "WallpaperPicture.h"

#include "WallpaperResult.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// A picture file made for a setter, or why it could not be made.
struct WallpaperFile {
    QString path;
    QString error;  // empty when path holds the picture
};

// The pictures a desktop needs that differ from the composed picture, made from it and written
// beside it as 24-bit bitmaps, each replacing its older version in one step. The composed
// picture is read once, on the first ask.
class WallpaperPictureFiles {
public:
    explicit WallpaperPictureFiles(const WallpaperPicture& picture);

    // Monitor index's own part of the picture, of the monitor's size: "background-<name>.bmp"
    // (the name with every character other than letters, digits, '.', '_' and '-' made '_';
    // "background-<index>.bmp" when that leaves no name or two monitors the same one).
    WallpaperFile CropForMonitor(int index);
    // The picture for a desktop that spans one picture across the virtual screen from its
    // top-left corner: the composed picture itself when the tiling starts there, else
    // "background-spanned.bmp" with the tiling undone.
    WallpaperFile SpannedPicture();

private:
    bool Load(QString& error);
    WallpaperFile Write(const QImage& image, const QString& fileName) const;
    QString CropFileName(int index) const;

    WallpaperPicture m_picture;
    QImage m_tiled;
};

// Every monitor's own part of the picture, in the order of the monitors; none, with the reason in
// result, when there are no monitors or a part cannot be made.
std::optional<QStringList> MonitorCrops(const WallpaperPicture& picture, WallpaperResult& result);

}  // namespace platform
