/*
 * Fills in missing accessible names on a window's children: a button takes its own caption, and a
 * label's buddy takes the label's caption, both with mnemonic ampersands removed.
 */
#include "ControlNames.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

QString WithoutMnemonic(QString caption) {
    // Example: "&Save && Close" has its "&&" held as \x01, loses the lone "&", then gets one
    // literal "&" back as "Save & Close".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return caption.simplified();
}

}  // namespace

void NameControls(QWidget* window) {
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->accessibleName().isEmpty() && !button->text().isEmpty())
            button->setAccessibleName(WithoutMnemonic(button->text()));
    for (QLabel* label : window->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy(); buddy && buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(WithoutMnemonic(label->text()));
}
