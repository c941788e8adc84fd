#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <functional>
#include <list>

// Photos as scaled for a layout, kept so that a photo shown again is not decoded again: in memory
// (bounded, the least recently used leaving first) and on disk as small JPEGs named by a hash of
// the photo's real path, its FileStamp (size, times, place on disk) and the way it is scaled. A
// photo that changed, moved or is gone never comes from the cache, as its name changes with it. A
// folder that cannot be written or a file that cannot be read is passed over without a word: the
// photo is then scaled afresh. Pictures with transparency stay in memory only. Safe on any number
// of threads at once.
class ScaledPhotoCache {
public:
    static constexpr qint64 DefaultMemoryBytes = 64 * 1024 * 1024;
    static constexpr int DiskQuality = 95;

    // folder: where the JPEGs go (made when first needed); empty keeps them in memory only.
    explicit ScaledPhotoCache(QString folder, qint64 memoryBytes = DefaultMemoryBytes);

    // $XDG_CACHE_HOME/Tilevista/scaled/ ($HOME/.cache when XDG_CACHE_HOME is unset).
    static QString DefaultFolder();

    // The photo file scaled as render says (a text naming every input of the scaling besides the
    // file), from the cache, else made by make and kept. A missing file always goes to make;
    // an empty result is never kept.
    QImage Scaled(const QString& file, const QString& render, const std::function<QImage()>& make);

    qint64 MemoryBytes() const;

private:
    struct Entry {
        QByteArray key;
        QImage image;
    };

    QImage FromMemory(const QByteArray& key);
    void KeepInMemory(const QByteArray& key, const QImage& image);
    QImage FromDisk(const QByteArray& key) const;
    void KeepOnDisk(const QByteArray& key, const QImage& image) const;

    const QString m_folder;
    const qint64 m_memoryLimit;
    mutable QMutex m_mutex;
    std::list<Entry> m_recent;  // most recently used first
    QHash<QByteArray, std::list<Entry>::iterator> m_index;
    qint64 m_memoryBytes = 0;
};
