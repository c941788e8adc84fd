#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QString>
#include <QWidget>

// The wizard pages' controls are made with the object names their captions are translated by.
template <class T>
T* WizardNamed(const char* name, QWidget* parent) {
    auto* widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

inline QCheckBox* WizardCheckBox(const char* name, bool checked, QWidget* parent) {
    auto* box = WizardNamed<QCheckBox>(name, parent);
    box->setChecked(checked);
    return box;
}

// A title or text that wraps instead of widening the window.
inline QLabel* WizardText(const char* name, QWidget* parent) {
    auto* label = WizardNamed<QLabel>(name, parent);
    label->setWordWrap(true);
    return label;
}

// A list the label above it names (its buddy, so the label's mnemonic reaches it).
inline QListWidget* WizardList(const char* name, QLabel* caption, QWidget* parent) {
    auto* list = WizardNamed<QListWidget>(name, parent);
    caption->setBuddy(list);
    return list;
}

// The texts of a list's rows, in order.
inline QStringList WizardListTexts(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row) texts << list->item(row)->text();
    return texts;
}
