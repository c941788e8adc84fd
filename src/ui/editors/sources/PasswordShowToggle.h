#pragma once

class QCheckBox;
class QLineEdit;
class QWidget;

// Makes password show bullets and returns a check box ("CheckBoxShowPassword") that shows the
// text while it is ticked, for a user who wants to see what was typed.
QCheckBox* NewPasswordShowToggle(QLineEdit* password, QWidget* parent);
