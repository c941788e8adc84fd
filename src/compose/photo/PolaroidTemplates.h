#pragma once

#include <QList>
#include <QRect>
#include <QString>

// A polaroid template: a picture of the card and where the photo and its caption go on it, in
// pixels of that picture.
struct PolaroidTemplate {
    QString section;
    QString name;  // the picture's file name, beside the settings file
    QRect photo;
    QRect text;
};

// Every section of the templates' settings file (an INI file, polaroid/settings.ini among the
// program's images); a missing number reads as 0. Empty when the file is missing.
QList<PolaroidTemplate> ReadPolaroidTemplates(const QString& settingsPath);
