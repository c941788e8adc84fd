#include "WallpaperPictureFiles.h"

#include "TiledPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace platform {

namespace {

QString FileNamePart(const QString& name) {
    QString part = name;
    for (QChar& c : part) {
        const bool kept = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') ||
                          c == QLatin1Char('_') || c == QLatin1Char('-');
        if (!kept) c = QLatin1Char('_');
    }
    return part;
}

}  // namespace

WallpaperPictureFiles::WallpaperPictureFiles(const WallpaperPicture& picture)
    : m_picture(picture) {}

WallpaperFile WallpaperPictureFiles::CropForMonitor(int index) {
    if (index < 0 || index >= m_picture.monitors.size())
        return {{}, QStringLiteral("there is no monitor %1").arg(index)};
    const WallpaperMonitor& monitor = m_picture.monitors[index];
    if (monitor.rect.isEmpty())
        return {{}, QStringLiteral("monitor %1 (%2) has no area").arg(index).arg(monitor.name)};
    QString error;
    if (!Load(error)) return {{}, error};
    return Write(UntiledArea(m_tiled, TilingOrigin(m_picture), monitor.rect), CropFileName(index));
}

WallpaperFile WallpaperPictureFiles::SpannedPicture() {
    if (TilingOrigin(m_picture) == m_picture.virtualTopLeft) {
        if (!QFileInfo(m_picture.path).isFile())
            return {{}, QStringLiteral("the picture %1 does not exist").arg(m_picture.path)};
        return {m_picture.path, {}};
    }
    QString error;
    if (!Load(error)) return {{}, error};
    const QRect virtualScreen(m_picture.virtualTopLeft, m_tiled.size());
    return Write(UntiledArea(m_tiled, TilingOrigin(m_picture), virtualScreen),
                 QStringLiteral("background-spanned.bmp"));
}

bool WallpaperPictureFiles::Load(QString& error) {
    if (!m_tiled.isNull()) return true;
    QImageReader reader(m_picture.path);
    if (!reader.read(&m_tiled)) {
        error = QStringLiteral("cannot read the picture %1: %2")
                    .arg(m_picture.path, reader.errorString());
        return false;
    }
    return true;
}

WallpaperFile WallpaperPictureFiles::Write(const QImage& image, const QString& fileName) const {
    const QString path = QFileInfo(m_picture.path).absoluteDir().filePath(fileName);
    if (image.isNull()) return {{}, QStringLiteral("no memory for %1").arg(path)};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {{}, QStringLiteral("cannot write %1: %2").arg(path, file.errorString())};
    QImageWriter writer(&file, "bmp");
    if (!writer.write(image)) {
        file.cancelWriting();
        return {{}, QStringLiteral("cannot write %1: %2").arg(path, writer.errorString())};
    }
    if (!file.commit())
        return {{}, QStringLiteral("cannot write %1: %2").arg(path, file.errorString())};
    return {path, {}};
}

QString WallpaperPictureFiles::CropFileName(int index) const {
    const QString part = FileNamePart(m_picture.monitors[index].name);
    bool shared = false;
    for (int i = 0; i < m_picture.monitors.size(); ++i)
        if (i != index && FileNamePart(m_picture.monitors[i].name) == part) shared = true;
    return QStringLiteral("background-%1.bmp")
        .arg(part.isEmpty() || shared ? QString::number(index) : part);
}

std::optional<QStringList> MonitorCrops(const WallpaperPicture& picture, WallpaperResult& result) {
    if (picture.monitors.isEmpty()) {
        result.error = QStringLiteral("no monitors to set a wallpaper on");
        return std::nullopt;
    }
    WallpaperPictureFiles files(picture);
    QStringList crops;
    for (int i = 0; i < picture.monitors.size(); ++i) {
        const WallpaperFile crop = files.CropForMonitor(i);
        if (!crop.error.isEmpty()) {
            result.error = crop.error;
            return std::nullopt;
        }
        crops << crop.path;
    }
    return crops;
}

}  // namespace platform
