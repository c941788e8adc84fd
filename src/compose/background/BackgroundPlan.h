#pragma once

#include "TSafeRegistry.h"

#include <QColor>
#include <QSize>
#include <QString>

// What a frame's background is to be, read on the main thread from the frame's Background key,
// so that the worker that renders it never touches the store.
struct BackgroundPlan {
    enum class Kind { Transparent, Colour, PhotoFile, DataSourcePhoto };
    Kind kind = Kind::Transparent;
    // False for a key without a type: its photo is chosen, and its border applied, as for a data
    // source photo, but nothing is drawn.
    bool drawn = true;
    bool border = false;  // the subframe's rectangle shrinks by BackgroundBorder
    QColor colour = Qt::white;
    QString photoFile;  // PhotoFile: the file; DataSourcePhoto: filled in by the caller
    int opacity = 100;
    bool grayscale = false;
    // DataSourcePhoto: where the photo comes from.
    bool ownSource = true;         // the subframe's own data source first
    QString sourceGUID;            // the chosen data source
    bool fallBackToChosen = true;  // own source without a file: the chosen one instead
    bool random = false;
};

// Reads the background values (type default 3, not drawn; any other type counts as
// transparent).
BackgroundPlan ReadBackgroundPlan(TSafeRegistry& backgroundKey);

// The border a background asks for: max(4, Round(width × height × 5 / 1049088)).
int BackgroundBorder(int frameWidth, int frameHeight);
