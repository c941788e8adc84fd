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

// The pictures a desktop is pointed at, made from the composed picture and written beside it as
// 24-bit bitmaps. Desktops that keep a picture by its path would show an old one again under
// the same name, so each picture has two names, "<name>-a.bmp" and "<name>-b.bmp", and is
// written under the one the desktop is not showing: the one that is not there, else the older.
// The composed picture itself stays background.bmp and is never handed out; it is read once, on
// the first ask.
class WallpaperPictureFiles {
public:
    explicit WallpaperPictureFiles(const WallpaperPicture& picture);

    // Monitor index's own part of the picture, of the monitor's size: "background-<name>"
    // (the name with every character other than letters, digits, '.', '_' and '-' made '_';
    // "background-<index>" when that leaves no name or two monitors the same one).
    WallpaperFile CropForMonitor(int index);
    // Every monitor's own part, in the order of the monitors; none, with the reason in result,
    // when there are no monitors or a part cannot be made.
    std::optional<QStringList> MonitorCrops(WallpaperResult& result);
    // The picture for a desktop that spans one picture across the virtual screen from its
    // top-left corner, "background-spanned": the composed picture with the tiling undone (a copy
    // of it when the tiling starts there).
    WallpaperFile SpannedPicture();
    // Once the desktop shows the pictures written: removes the other name of each.
    void RemoveReplaced();

private:
    bool Load(QString& error);
    WallpaperFile Write(const QImage& image, const QString& name);
    WallpaperFile Copy(const QString& name);
    // The name of the pair to write now, remembering the other one as replaced.
    QString NextPath(const QString& name);
    QString CropName(int index) const;

    WallpaperPicture m_picture;
    QImage m_tiled;
    QStringList m_replaced;
};

}  // namespace platform
