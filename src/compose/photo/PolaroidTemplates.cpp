/*
 * Builds the polaroid templates from an INI file, one template for each group, keeping the group's
 * name as the section.
 */
#include "PolaroidTemplates.h"

#include <QFileInfo>
#include <QSettings>

QList<PolaroidTemplate> ReadPolaroidTemplates(const QString& settingsPath) {
    QList<PolaroidTemplate> templates;
    // A missing file gives an empty list, and the mounted layout then places no polaroids at all.
    if (!QFileInfo(settingsPath).isFile()) return templates;
    QSettings ini(settingsPath, QSettings::IniFormat);
    for (const QString& section : ini.childGroups()) {
        ini.beginGroup(section);
        // An absent key reads as 0, so a partly described rectangle still loads.
        const auto number = [&ini](const char* key) { return ini.value(key).toInt(); };
        templates.append({section, ini.value("name").toString(),
                          QRect(number("photoLeft"), number("photoTop"), number("photoWidth"),
                                number("photoHeight")),
                          QRect(number("textLeft"), number("textTop"), number("textWidth"),
                                number("textHeight"))});
        ini.endGroup();
    }
    return templates;
}
