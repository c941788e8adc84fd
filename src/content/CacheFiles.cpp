/*
 * Wraps file access for the cache: atomic writes through QSaveFile, whole-file reads that report
 * failure as an empty optional, and JSON loading built on those reads.
 */
#include "CacheFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool WriteFileAtomically(const QString& path, const QByteArray& bytes) {
    // Parent folders are created first, so the temporary file has a folder to go into.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // QSaveFile writes beside the target and renames on commit; without the direct-write
    // fallback it never writes into the target itself.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

std::optional<QByteArray> ReadWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.readAll();
    // A read error part-way through gives none rather than a partial buffer.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

std::optional<QJsonDocument> LoadJsonDocument(const QString& path) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) return std::nullopt;
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    // Any parse error gives none, not a partial document.
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    return document;
}
