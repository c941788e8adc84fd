#pragma once

#include <QString>
#include <QStringList>

// A font list's entries for a stored font name: the installed families, and before them the
// stored name itself when no family has that name (ignoring case), so that the list shows what
// is stored until the user picks another. The composer falls back to another font when drawing;
// the list does not.
struct FontChoice {
    QStringList entries;
    int selected = 0;
    bool storedIsMissing = false;  // the first entry is the stored name, not an installed family
};
FontChoice ChooseFont(const QStringList& installedFamilies, const QString& stored);
