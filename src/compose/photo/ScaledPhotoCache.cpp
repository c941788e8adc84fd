#include "ScaledPhotoCache.h"

#include "DecodeJpeg.h"
#include "FileStamp.h"
#include "QuickSaveFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QMutexLocker>
#include <QStandardPaths>

#include <optional>

namespace {

// A scaled photo is a few hundred kilobytes; anything far larger in the folder is not one.
constexpr qint64 MaxScaledFileBytes = 32 * 1024 * 1024;

// Part of every name: a change to how photos are scaled or stored leaves the old files unused.
constexpr char KeyVersion[] = "scaled-photo 1";

// The name of a photo's scaled picture; empty when the file is not there.
QByteArray KeyFor(const QString& file, const QString& render) {
    const std::optional<platform::FileStamp> stamp = platform::StampOf(file);
    if (!stamp) return {};
    const QString real = QFileInfo(file).canonicalFilePath();
    if (real.isEmpty()) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QByteArray stampText =
        QByteArray::number(stamp->device) + ' ' + QByteArray::number(stamp->inode) + ' ' +
        QByteArray::number(stamp->size) + ' ' + QByteArray::number(stamp->modifiedNs) + ' ' +
        QByteArray::number(stamp->changedNs);
    for (const QByteArray& part :
         {QByteArray(KeyVersion), real.toUtf8(), stampText, render.toUtf8()}) {
        hash.addData(part);
        hash.addData(QByteArrayView("\n"));
    }
    return hash.result().toHex();
}

bool IsOpaque(const QImage& image) {
    if (!image.hasAlphaChannel()) return true;
    for (int y = 0; y < image.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(pixels[x]) != 255) return false;
    }
    return true;
}

}  // namespace

ScaledPhotoCache::ScaledPhotoCache(QString folder, qint64 memoryBytes)
    : m_folder(std::move(folder)), m_memoryLimit(memoryBytes) {}

QString ScaledPhotoCache::DefaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Tilevista/scaled/");
}

QImage ScaledPhotoCache::Scaled(const QString& file, const QString& render,
                                const std::function<QImage()>& make) {
    const QByteArray key = KeyFor(file, render);
    if (key.isEmpty()) return make();
    QImage image = FromMemory(key);
    if (!image.isNull()) return image;
    image = FromDisk(key);
    if (!image.isNull()) {
        KeepInMemory(key, image);
        return image;
    }
    image = make();
    // A photo that changed while it was read is shown, but not kept under its old name.
    if (image.isNull() || KeyFor(file, render) != key) return image;
    KeepInMemory(key, image);
    if (IsOpaque(image)) KeepOnDisk(key, image);
    return image;
}

qint64 ScaledPhotoCache::MemoryBytes() const {
    const QMutexLocker lock(&m_mutex);
    return m_memoryBytes;
}

QImage ScaledPhotoCache::FromMemory(const QByteArray& key) {
    const QMutexLocker lock(&m_mutex);
    const auto found = m_index.constFind(key);
    if (found == m_index.cend()) return {};
    m_recent.splice(m_recent.begin(), m_recent, found.value());
    return m_recent.front().image;
}

void ScaledPhotoCache::KeepInMemory(const QByteArray& key, const QImage& image) {
    const qint64 bytes = image.sizeInBytes();
    if (bytes > m_memoryLimit) return;
    const QMutexLocker lock(&m_mutex);
    if (m_index.contains(key)) return;
    m_recent.push_front({key, image});
    m_index.insert(key, m_recent.begin());
    m_memoryBytes += bytes;
    while (m_memoryBytes > m_memoryLimit) {
        m_memoryBytes -= m_recent.back().image.sizeInBytes();
        m_index.remove(m_recent.back().key);
        m_recent.pop_back();
    }
}

QImage ScaledPhotoCache::FromDisk(const QByteArray& key) const {
    if (m_folder.isEmpty()) return {};
    QFile file(QDir(m_folder).filePath(QString::fromLatin1(key) + QStringLiteral(".jpg")));
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxScaledFileBytes) return {};
    return DecodeJpeg(file.readAll(), {});
}

void ScaledPhotoCache::KeepOnDisk(const QByteArray& key, const QImage& image) const {
    if (m_folder.isEmpty()) return;
    if (!QDir(m_folder).exists()) {
        if (!QDir().mkpath(m_folder)) return;
        // Small copies of the user's photos: for the user's eyes only, as the photos' folder
        // may be. The folder above is the program's own too.
        const auto ownerOnly =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        QFile::setPermissions(m_folder, ownerOnly);
        QFile::setPermissions(QFileInfo(QDir::cleanPath(m_folder)).absolutePath(), ownerOnly);
    }
    // A whole file or none: the picture is written aside and renamed into place.
    platform::QuickSaveFile file(
        QDir(m_folder).filePath(QString::fromLatin1(key) + QStringLiteral(".jpg")));
    if (!file.Open()) return;
    QImageWriter writer(&file.Device(), "jpeg");
    writer.setQuality(DiskQuality);
    if (writer.write(image)) file.Commit();
}
