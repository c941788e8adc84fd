/*
 * Keeps the sixteen standard colours in a function-local static list, built once on the first
 * call, and finds the index of an exact value in it.
 */
#include "StandardColours.h"

const QList<NamedColour>& StandardColours() {
    // The list's order is the index order that StandardColourIndex returns, so colour lists built
    // from it stay aligned with those indices.
    static const QList<NamedColour> colours = {
        {0x000000, QStringLiteral("Black")},  {0x000080, QStringLiteral("Maroon")},
        {0x008000, QStringLiteral("Green")},  {0x008080, QStringLiteral("Olive")},
        {0x800000, QStringLiteral("Navy")},   {0x800080, QStringLiteral("Purple")},
        {0x808000, QStringLiteral("Teal")},   {0x808080, QStringLiteral("Gray")},
        {0xC0C0C0, QStringLiteral("Silver")}, {0x0000FF, QStringLiteral("Red")},
        {0x00FF00, QStringLiteral("Lime")},   {0x00FFFF, QStringLiteral("Yellow")},
        {0xFF0000, QStringLiteral("Blue")},   {0xFF00FF, QStringLiteral("Fuchsia")},
        {0xFFFF00, QStringLiteral("Aqua")},   {0xFFFFFF, QStringLiteral("White")},
    };
    return colours;
}

int StandardColourIndex(quint32 value) {
    const QList<NamedColour>& colours = StandardColours();
    // A linear search for an exact match, including the top byte; the first match wins.
    for (int i = 0; i < colours.size(); ++i)
        if (colours[i].value == value) return i;
    return -1;
}
