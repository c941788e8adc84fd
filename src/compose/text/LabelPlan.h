#pragma once

#include "FrameLayouts.h"
#include "Scene.h"
#include "TextSettings.h"

#include <QList>

// A label of a trends or RSS subframe, laid out and ready for the scene.
struct PlannedLabel {
    SceneLabel label;  // its owner is filled in by whoever adds it
    TLabelLayout record;
    bool toBack = false;  // sent behind the labels before it, else brought in front of them
};

// The label font of the settings at a pixel height (0 stays invisible).
QFont LabelFont(const LabelSettings& settings, int pixelHeight, bool bold);
// The horizontal alignment of the settings (0 left, 1 right, 2 centre) with a vertical one.
int LabelAlignment(const LabelSettings& settings, Qt::Alignment vertical);
