/*
 * Translates a window's title and the captions of its named descendants from the language table,
 * with keys "<class>.self.Caption" and "<class>.<object>.Caption". The class is that of the
 * window's meta-object, so a subclass uses its own name. Unnamed widgets and those tagged -1 are
 * skipped; labels and buttons get text, tab pages get their tab's text, and anything else stays as
 * it is.
 */
#include "TranslateForm.h"

#include "TLanguageTable.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Widgets tagged -1 show a live value, not a caption.
bool ShowsLiveValue(const QWidget* widget) {
    bool isNumber = false;
    const int tag = widget->property("tag").toInt(&isNumber);
    return isNumber && tag == -1;
}

// The tab widget the widget is a page of, if any: pages sit in the tab widget's own stack.
QTabWidget* TabWidgetOfPage(const QWidget* widget) {
    const auto* stack = qobject_cast<const QStackedWidget*>(widget->parentWidget());
    if (!stack) return nullptr;
    auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget());
    // The indexOf check makes sure the stack is the tab widget's own page stack.
    return tabs && tabs->indexOf(widget) >= 0 ? tabs : nullptr;
}

void TranslateComponent(QWidget* widget, const QString& className, const TLanguageTable& table) {
    const auto caption = [&] {
        return table.Translate(className + QLatin1Char('.') + widget->objectName() +
                               QStringLiteral(".Caption"));
    };
    // Labels are checked first, then buttons, then tab pages.
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption());
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption());
    else if (QTabWidget* tabs = TabWidgetOfPage(widget))
        tabs->setTabText(tabs->indexOf(widget), caption());
}

}  // namespace

void TranslateForm(QWidget* window, const TLanguageTable& table) {
    // A window of class "TFormOptions" with a button named "buttonOk" would look up
    // "TFormOptions.buttonOk.Caption".
    const QString className = QString::fromLatin1(window->metaObject()->className());
    window->setWindowTitle(table.Translate(className + QStringLiteral(".self.Caption")));
    // findChildren is recursive, so widgets nested in panels and pages are included.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->objectName().isEmpty() || ShowsLiveValue(widget)) continue;
        TranslateComponent(widget, className, table);
    }
}
