#pragma once

#include <QStringList>

class QWidget;

// Checks of a shown window that the layout tests of every window share.

// The captions on view that their widget cannot show whole: a label (not word-wrapped), button
// or check box narrower or lower than its text needs, or reaching out of the window.
QStringList CutCaptions(QWidget* window);

// The controls on view (buttons, sliders, lists) that assistive tools cannot find by name, or
// buttons that no Alt+letter reaches.
QStringList UnnamedControls(QWidget* window);
