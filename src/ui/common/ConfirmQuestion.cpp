/*
 * Modal Yes/No questions built on QMessageBox, with Esc answering No and only a click on Yes
 * returning true.
 */
#include "ConfirmQuestion.h"

#include <QMessageBox>
#include <QPushButton>

bool ConfirmQuestion(QWidget* parent, const QString& title, const QString& text) {
    // Empty captions keep the standard button texts.
    return ConfirmQuestion(parent, title, text, {}, {});
}

bool ConfirmQuestion(QWidget* parent, const QString& title, const QString& text,
                     const QString& yesCaption, const QString& noCaption) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    if (!yesCaption.isEmpty()) box.button(QMessageBox::Yes)->setText(yesCaption);
    if (!noCaption.isEmpty()) box.button(QMessageBox::No)->setText(noCaption);
    box.setDefaultButton(QMessageBox::No);
    // The escape button is No, so Esc and closing the box answer No.
    box.setEscapeButton(QMessageBox::No);
    // exec returns the standard button that was chosen.
    return box.exec() == QMessageBox::Yes;
}

bool AskQuestion(QWidget* parent, const QString& title, const QString& text, bool yesIsDefault) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
