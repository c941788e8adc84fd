#include "TranslateForm.h"

#include "TLanguageTable.h"

#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>
#include <QWizard>
#include <QWizardPage>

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
    return tabs && tabs->indexOf(widget) >= 0 ? tabs : nullptr;
}

void TranslateComponent(QWidget* widget, const QString& className, const TLanguageTable& table) {
    if (widget->objectName().isEmpty() || ShowsLiveValue(widget)) return;
    const auto caption = [&] {
        return table.Translate(className + QLatin1Char('.') + widget->objectName() +
                               QStringLiteral(".Caption"));
    };
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption());
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption());
    else if (QTabWidget* tabs = TabWidgetOfPage(widget))
        tabs->setTabText(tabs->indexOf(widget), caption());
}

// The class Qt made that the widget is, or derives from: the first in its chain with Qt's "Q"
// prefix (the program's own classes never take it).
const QMetaObject* QtClassOf(const QWidget* widget) {
    const QMetaObject* meta = widget->metaObject();
    const auto isQts = [](const char* name) {
        return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
    };
    while (meta->superClass() && !isQts(meta->className())) meta = meta->superClass();
    return meta;
}

// The widgets in it that hold the program's controls. A plain container (widget, frame, group
// box, dialog, wizard page) holds only what the program put there. Qt's containers keep the
// program's widgets in the places their API names: tab and stack pages, tool box items,
// splitter panes, the scrolled widget, wizard pages. Any other Qt widget is one control made of
// parts Qt created and named itself (a wizard's buttons, a tab bar's scroll buttons, a
// calendar's navigation bar, a spin box's edit, the buttons of a button box, a message box's
// label, a file dialog's whole form), whose names are not the program's: nothing in it is
// walked, whatever those names look like.
QWidgetList ProgramPartsOf(QWidget* widget) {
    const QMetaObject* qtClass = QtClassOf(widget);
    for (const QMetaObject* plain :
         {&QWidget::staticMetaObject, &QFrame::staticMetaObject, &QGroupBox::staticMetaObject,
          &QDialog::staticMetaObject, &QWizardPage::staticMetaObject})
        if (qtClass == plain) return widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QWidgetList parts;
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) parts << tabs->widget(i);
    } else if (auto* stack = qobject_cast<QStackedWidget*>(widget)) {
        for (int i = 0; i < stack->count(); ++i) parts << stack->widget(i);
    } else if (auto* box = qobject_cast<QToolBox*>(widget)) {
        for (int i = 0; i < box->count(); ++i) parts << box->widget(i);
    } else if (auto* splitter = qobject_cast<QSplitter*>(widget)) {
        for (int i = 0; i < splitter->count(); ++i) parts << splitter->widget(i);
    } else if (auto* scroll = qobject_cast<QScrollArea*>(widget)) {
        if (scroll->widget()) parts << scroll->widget();
    } else if (auto* wizard = qobject_cast<QWizard*>(widget)) {
        for (int id : wizard->pageIds()) parts << wizard->page(id);
    }
    return parts;
}

void TranslateParts(QWidget* widget, const QString& className, const TLanguageTable& table) {
    for (QWidget* part : ProgramPartsOf(widget)) {
        TranslateComponent(part, className, table);
        TranslateParts(part, className, table);
    }
}

}  // namespace

void TranslateForm(QWidget* window, const TLanguageTable& table) {
    const QString className = QString::fromLatin1(window->metaObject()->className());
    window->setWindowTitle(table.Translate(className + QStringLiteral(".self.Caption")));
    TranslateParts(window, className, table);
}
