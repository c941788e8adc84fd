#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Writes a file with its missing parent folders and, when modified is valid, gives it that
// time as its modification and last access time. Fails the running test when any step fails.
void WriteTestFile(const QString& path, const QByteArray& bytes = "picture",
                   const QDateTime& modified = {});
