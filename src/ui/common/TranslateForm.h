#pragma once

class QWidget;
class TLanguageTable;

// Sets a window's caption and the captions of its labels, buttons and tab pages from the
// language table, under the keys "<window class>.self.Caption" and
// "<window class>.<object name>.Caption". Only the program's own controls are translated: the
// parts that Qt's composite widgets make for themselves keep Qt's texts. Widgets whose "tag"
// property is -1 show a live value and keep their text.
void TranslateForm(QWidget* window, const TLanguageTable& table);
