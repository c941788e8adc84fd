/*
 * One layout serves every page that is just a list with an add button (Twitter, Pinterest, feeds,
 * folders): a title, a captioned list and the button. Names gives each control its object name,
 * which the translated captions are looked up by. The list is read back through Items, replaced
 * through ShowItems and grown through AppendUnlessListed.
 */
#include "WizardListPage.h"

#include "WizardControls.h"

#include <QBoxLayout>
#include <QPushButton>

WizardListPage::WizardListPage(const Names& names, QWidget* parent) : QWidget(parent) {
    setObjectName(QLatin1String(names.page));
    QLabel* title = WizardText(names.title, this);
    auto* caption = WizardNamed<QLabel>(names.caption, this);
    m_list = WizardList(names.list, caption, this);
    m_add = WizardNamed<QPushButton>(names.add, this);
    m_add->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(caption);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_add, 0, Qt::AlignLeft);
}

QStringList WizardListPage::Items() const {
    return WizardListTexts(m_list);
}

void WizardListPage::ShowItems(const QStringList& items) {
    m_list->clear();
    m_list->addItems(items);
}

void WizardListPage::AppendUnlessListed(const QString& item) {
    // An exact, case-sensitive match; empty items are dropped.
    if (item.isEmpty() || Items().contains(item)) return;
    m_list->addItem(item);
    // The new row becomes current, so the addition is visible.
    m_list->setCurrentRow(m_list->count() - 1);
}

QWidgetList WizardListPage::ReadingOrder() const {
    return {m_list, m_add};
}
