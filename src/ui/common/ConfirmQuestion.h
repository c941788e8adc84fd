#pragma once

#include <QString>

class QWidget;

// Asks a Yes/No question modally over parent and waits for the answer. No is the default
// button and the answer of Esc and of closing the box, so that a removal never happens by a
// stray Enter.
bool ConfirmQuestion(QWidget* parent, const QString& title, const QString& text);
// The same with captions of its own on the two buttons, the first answering yes.
bool ConfirmQuestion(QWidget* parent, const QString& title, const QString& text,
                     const QString& yesCaption, const QString& noCaption);
// A question whose default button (the answer of Enter) is Yes when yesIsDefault; Esc and closing
// the box still answer No.
bool AskQuestion(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault);
