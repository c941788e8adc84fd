#pragma once

#include <QFont>
#include <QString>

// The largest pixel height from 1 to rowHeight at which the text, in the font, is no wider than
// width; 0 when it is too wide even at height 1 (the label stays invisible).
int FittedLabelHeight(const QString& text, const QFont& font, int width, int rowHeight);
