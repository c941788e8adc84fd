#include "WindowCaptions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QLabel>
#include <QWidget>

// The captions on view that their widget cannot show whole: a widget narrower or lower than its
// text needs, or reaching out of the window.
QStringList CutCaptions(QWidget* window) {
    QStringList cut;
    const QRect inside = window->rect();
    const auto check = [&](QWidget* widget, const QString& text) {
        if (!widget->isVisible() || text.isEmpty()) return;
        const QSize needed = widget->sizeHint();
        const QRect placed(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (widget->width() < needed.width() || widget->height() < needed.height() ||
            !inside.contains(placed))
            cut << QStringLiteral("%1 \"%2\": %3x%4 of %5x%6")
                       .arg(widget->objectName(), text)
                       .arg(widget->width())
                       .arg(widget->height())
                       .arg(needed.width())
                       .arg(needed.height());
    };
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->wordWrap()) check(label, label->text());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!button->objectName().isEmpty()) check(button, button->text());
    return cut;
}

// The controls on view that assistive tools cannot find by name, or that no Alt+letter reaches.
QStringList UnnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool isControl = qobject_cast<QAbstractButton*>(control) ||
                               qobject_cast<QAbstractSlider*>(control) ||
                               qobject_cast<QAbstractItemView*>(control);
        if (!isControl || !control->isVisible() || control->objectName().isEmpty()) continue;
        if (control->accessibleName().isEmpty()) unnamed << control->objectName() + " has no name";
        if (auto* button = qobject_cast<QAbstractButton*>(control);
            button && !button->text().contains('&'))
            unnamed << control->objectName() + " has no mnemonic";
    }
    return unnamed;
}
