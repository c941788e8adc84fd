#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QObject;
class QSignalBlocker;
class QWidget;

// Small pieces the editors' pages share. Controls get the object names their captions are
// translated under (TranslateForm).

// A caption whose mnemonic reaches the buddy.
QLabel* CaptionFor(const QString& name, QWidget* buddy, QWidget* parent);
QCheckBox* NewCheckBox(const QString& name, QWidget* parent);

// A font list: the scalable families, sorted, each shown in its own face.
QComboBox* NewFontList(const QString& name, QWidget* parent);
// Fills it and selects the stored family (ignoring case). A stored name that is not installed
// is listed first as notInstalled says ("<#font>" stands for the name) and carries no family, so
// that choosing it again writes nothing. The item data of the others is the family's name.
void FillFontList(QComboBox* list, const QString& stored, const QString& notInstalled);

// Keeps the controls' signals blocked while they load what is stored.
std::vector<QSignalBlocker> BlockSignals(std::initializer_list<QObject*> controls);

// Names each control of the window after its caption (a button its text, a control its
// label's), as assistive tools and keyboard users find it.
void NameControlsByCaptions(QWidget* window);
