/*
 * Hides a password line edit and pairs it with a check box that switches the echo mode. The input
 * hints keep on-screen keyboards from predicting or capitalising the text.
 */
#include "PasswordShowToggle.h"

#include "EditorControls.h"

#include <QCheckBox>
#include <QLineEdit>

QCheckBox* NewPasswordShowToggle(QLineEdit* password, QWidget* parent) {
    password->setEchoMode(QLineEdit::Password);
    password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText |
                                  Qt::ImhNoAutoUppercase | Qt::ImhSensitiveData);
    QCheckBox* toggle = NewCheckBox(QStringLiteral("CheckBoxShowPassword"), parent);
    QObject::connect(toggle, &QCheckBox::toggled, password, [password](bool show) {
        password->setEchoMode(show ? QLineEdit::Normal : QLineEdit::Password);
    });
    return toggle;
}
