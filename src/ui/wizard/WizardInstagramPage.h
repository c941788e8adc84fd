#pragma once

#include "WizardPlan.h"

#include <QStringList>
#include <QWidget>
#include <QWidgetList>

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;

// The Instagram page: what to show of each signed-in account, the tags, and the accounts.
class WizardInstagramPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardInstagramPage(QWidget* parent = nullptr);

    void WriteTo(WizardPlan& plan) const;
    void ShowAccounts(const QStringList& texts);
    // Puts the tag at the top of the list unless the list holds it already (letter case aside).
    void InsertTag(const QString& tag);
    QListWidget* Tags() const { return m_tags; }
    QListWidget* Accounts() const { return m_accounts; }
    QPushButton* AddTag() const { return m_addTag; }
    QPushButton* RemoveTag() const { return m_removeTag; }
    QPushButton* AddAccount() const { return m_addAccount; }
    QWidgetList ReadingOrder() const;

private:
    QSpinBox* m_photoModes;
    QCheckBox* m_allInOne;
    QCheckBox* m_popular;
    QCheckBox* m_feed;
    QCheckBox* m_showTags;
    QListWidget* m_tags;
    QPushButton* m_addTag;
    QPushButton* m_removeTag;
    QListWidget* m_accounts;
    QPushButton* m_addAccount;
};
