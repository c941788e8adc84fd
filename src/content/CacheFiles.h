#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <optional>

#include "ArrEncoding.h"
#include "CacheValueTypes.h"

// Reading and writing the cache files of data sources and accounts.

// Creates the missing parent folders, writes bytes to a temporary file beside path and renames
// it over path, so that a crash or a full disk never leaves a half-written file and a failed
// write keeps the old one. False when any step fails.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes);
// The whole file; none when it is missing or cannot be read.
std::optional<QByteArray> ReadWholeFile(const QString& path);

// Writes value as the .arr file at path. False when the file cannot be written; never throws.
template <CacheValue T>
bool SaveValue(const QString& path, const T& value) {
    const std::optional<QByteArray> bytes = EncodeArr(QLatin1String(CacheValueName<T>), value);
    return bytes && WriteFileAtomically(path, *bytes);
}

// Reads the .arr file at path into value. False, with value emptied, when the file is missing,
// unreadable or not exactly a file of this type; callers treat that as no cache at all.
template <CacheValue T>
bool LoadValue(const QString& path, T& value) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (bytes && DecodeArr(*bytes, QLatin1String(CacheValueName<T>), value)) return true;
    value = T{};
    return false;
}

// The JSON document at path (the Evernote notes); none when it is missing or does not parse.
std::optional<QJsonDocument> LoadJsonDocument(const QString& path);
