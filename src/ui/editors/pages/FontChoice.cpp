/*
 * Looks the stored name up among the installed families, ignoring case, and selects the first
 * match. Without a match the stored name is put at index 0 and selected stays 0.
 */
#include "FontChoice.h"

FontChoice ChooseFont(const QStringList& installedFamilies, const QString& stored) {
    FontChoice choice;
    choice.entries = installedFamilies;
    for (int i = 0; i < installedFamilies.size(); ++i)
        if (installedFamilies[i].compare(stored, Qt::CaseInsensitive) == 0) {
            choice.selected = i;
            return choice;
        }
    choice.entries.prepend(stored);
    choice.storedIsMissing = true;
    return choice;
}
