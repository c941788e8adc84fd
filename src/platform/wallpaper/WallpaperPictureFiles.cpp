/*
 * Makes the picture files a setter hands to a desktop. The composed picture is read lazily into
 * m_tiled and shared by every crop, areas are untiled with UntiledArea and written as BMP through
 * QSaveFile, and NextPath alternates each file between two names. The name left behind is recorded
 * in m_replaced until RemoveReplaced deletes those files once the desktop has taken the new ones.
 */
#include "WallpaperPictureFiles.h"

#include "TiledPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <utility>

namespace platform {

namespace {

// Only ASCII letters and digits, '.', '_' and '-' survive; each other UTF-16 unit becomes '_', so
// "DP 1/2" gives "DP_1_2".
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
    return Write(UntiledArea(m_tiled, TilingOrigin(m_picture), monitor.rect), CropName(index));
}

std::optional<QStringList> WallpaperPictureFiles::MonitorCrops(WallpaperResult& result) {
    if (m_picture.monitors.isEmpty()) {
        result.error = QStringLiteral("no monitors to set a wallpaper on");
        return std::nullopt;
    }
    QStringList crops;
    // Stops at the first monitor whose part cannot be made; crops keeps monitor order, so callers
    // index it like monitors.
    for (int i = 0; i < m_picture.monitors.size(); ++i) {
        const WallpaperFile crop = CropForMonitor(i);
        if (!crop.error.isEmpty()) {
            result.error = crop.error;
            return std::nullopt;
        }
        crops << crop.path;
    }
    return crops;
}

WallpaperFile WallpaperPictureFiles::SpannedPicture() {
    const QString name = QStringLiteral("background-spanned");
    // When the tiling already starts at the virtual top-left, the composed picture is the spanned
    // one, and its bytes are copied unchanged.
    if (TilingOrigin(m_picture) == m_picture.virtualTopLeft) return Copy(name);
    QString error;
    if (!Load(error)) return {{}, error};
    // Example: a virtual screen from (0,0), primary at (1920,0), picture 3840 wide: the first
    // column read is (0 - 1920) mod 3840 = 1920.
    const QRect virtualScreen(m_picture.virtualTopLeft, m_tiled.size());
    return Write(UntiledArea(m_tiled, TilingOrigin(m_picture), virtualScreen), name);
}

void WallpaperPictureFiles::RemoveReplaced() {
    // std::exchange empties the list first, so a second call removes nothing; a failed remove is
    // not reported.
    for (const QString& path : std::exchange(m_replaced, {})) QFile::remove(path);
}

bool WallpaperPictureFiles::Load(QString& error) {
    // After one successful read, every later call returns at once; a failed read leaves m_tiled
    // null, and the next call reads again.
    if (!m_tiled.isNull()) return true;
    QImageReader reader(m_picture.path);
    if (!reader.read(&m_tiled)) {
        error = QStringLiteral("cannot read the picture %1: %2")
                    .arg(m_picture.path, reader.errorString());
        return false;
    }
    return true;
}

WallpaperFile WallpaperPictureFiles::Write(const QImage& image, const QString& name) {
    // UntiledArea returns a null image when it cannot allocate the result.
    if (image.isNull()) return {{}, QStringLiteral("no memory for %1").arg(name)};
    const QString path = NextPath(name);
    // QSaveFile writes elsewhere and renames on commit, so path never holds a half-written file.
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

WallpaperFile WallpaperPictureFiles::Copy(const QString& name) {
    QFile source(m_picture.path);
    if (!source.open(QIODevice::ReadOnly))
        return {{},
                QStringLiteral("cannot read the picture %1: %2")
                    .arg(m_picture.path, source.errorString())};
    const QString path = NextPath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {{}, QStringLiteral("cannot write %1: %2").arg(path, file.errorString())};
    constexpr qint64 ChunkBytes = 1 << 20;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(ChunkBytes);
        // An empty chunk before the end is a read error and a short write a write error; both
        // discard the partial file.
        if (chunk.isEmpty() || file.write(chunk) != chunk.size()) {
            file.cancelWriting();
            return {{}, QStringLiteral("cannot copy %1 to %2").arg(m_picture.path, path)};
        }
    }
    if (!file.commit())
        return {{}, QStringLiteral("cannot write %1: %2").arg(path, file.errorString())};
    return {path, {}};
}

QString WallpaperPictureFiles::NextPath(const QString& name) {
    const QDir folder = QFileInfo(m_picture.path).absoluteDir();
    const QFileInfo a(folder.filePath(name + QStringLiteral("-a.bmp")));
    const QFileInfo b(folder.filePath(name + QStringLiteral("-b.bmp")));
    // Both there: an earlier desktop refused the newer one, or the older could not be removed.
    const bool writeB = a.exists() && (!b.exists() || b.lastModified() < a.lastModified());
    m_replaced << (writeB ? a : b).filePath();
    return (writeB ? b : a).filePath();
}

QString WallpaperPictureFiles::CropName(int index) const {
    const QString part = FileNamePart(m_picture.monitors[index].name);
    bool shared = false;
    for (int i = 0; i < m_picture.monitors.size(); ++i)
        if (i != index && FileNamePart(m_picture.monitors[i].name) == part) shared = true;
    return QStringLiteral("background-%1")
        .arg(part.isEmpty() || shared ? QString::number(index) : part);
}

}  // namespace platform
