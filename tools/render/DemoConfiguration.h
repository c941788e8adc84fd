#pragma once

#include <QRect>
#include <QString>

// A configuration to try the program with: sample photos made in the data folder, a computer
// photos source over them, and three frames side by side on the given monitor, one each of
// polaroids, a grid and framed photos. Frames and sources made by an earlier demo are replaced.
// Returns the folder of the photos; empty when they cannot be made.
QString SetUpDemoConfiguration(const QString& dataFolder, const QRect& monitor);
