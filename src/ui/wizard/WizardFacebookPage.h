/*
 * Declares the Facebook page. The wizard reads its choices into a WizardPlan through WriteTo,
 * refills its account list through ShowAccounts and connects the add button it gets from
 * AddAccount.
 */
#pragma once

#include "WizardPlan.h"

#include <QStringList>
#include <QWidget>
#include <QWidgetList>

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;

// The Facebook page: what to show of each signed-in account, and the accounts.
class WizardFacebookPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardFacebookPage(QWidget* parent = nullptr);

    void WriteTo(WizardPlan& plan) const;
    void ShowAccounts(const QStringList& texts);
    QListWidget* Accounts() const { return m_accounts; }
    QPushButton* AddAccount() const { return m_addAccount; }
    QWidgetList ReadingOrder() const;

private:
    QCheckBox* m_birthdays;
    QSpinBox* m_photoModes;
    QCheckBox* m_allInOne;
    QCheckBox* m_me;
    QCheckBox* m_meTagged;
    QCheckBox* m_friends;
    QCheckBox* m_friendsTagged;
    QListWidget* m_accounts;
    QPushButton* m_addAccount;
};
