#pragma once

#include "SettingsDatabase.h"
#include "SettingsTextFormat.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The whole store in its text form, as a set of "[key] value" lines, so that a test sees every
// value that opening or using a window changed.
inline QSet<QString> StoreSnapshot() {
    const QString text = ExportSettings(platform::SettingsDatabase::ForCurrentThread(), QString())
                             .value_or(QString());
    QSet<QString> lines;
    QString key;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            key = line;
        else if (!line.isEmpty() && !line.startsWith(QLatin1Char(';')))
            lines.insert(key + line);
    }
    return lines;
}

// What changed from before to after: the lines that went, marked "-", and those that came, "+".
inline QStringList StoreChanges(const QSet<QString>& before, const QSet<QString>& after) {
    QStringList changes;
    for (const QString& line : before - after) changes << QStringLiteral("-") + line;
    for (const QString& line : after - before) changes << QStringLiteral("+") + line;
    changes.sort();
    return changes;
}
