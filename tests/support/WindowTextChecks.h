#pragma once

#include <QStringList>

class QWidget;

// Checks of a window on view as users and assistive tools meet it, for the layout tests of every
// window (at 100 % and at 200 %).

// The captions on view that their widget cannot show whole: a widget narrower or lower than its
// text needs, or reaching out of the window.
QStringList CutCaptions(QWidget* window);

// The controls on view that assistive tools cannot find by name, or that no Alt+letter reaches.
QStringList UnnamedControls(QWidget* window);
