#pragma once

#include <QStringList>

class QWidget;

// The captions on view that their widget cannot show whole: a label (not word-wrapped) or named
// button narrower or lower than its text needs, or reaching out of the window. Empty when all fit.
QStringList CutCaptions(QWidget* window);
// The named controls on view (buttons, sliders, item views) that assistive tools cannot find by
// name, and the buttons that no Alt+letter reaches.
QStringList UnnamedControls(QWidget* window);
