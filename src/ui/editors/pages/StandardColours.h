#pragma once

#include <QList>
#include <QString>

// The sixteen standard colours the colour lists and the colour buttons' palettes offer, in the
// store's order 0x00BBGGRR, each with its English name (the language table may give another under
// "TFormSettingsSubFrame.Colour.<name>").
struct NamedColour {
    quint32 value;
    QString name;
};
const QList<NamedColour>& StandardColours();

// The index of the standard colour of exactly that value; -1 for any other colour, which a list
// shows as an entry of its own so that a stored colour is never shown as another.
int StandardColourIndex(quint32 value);
