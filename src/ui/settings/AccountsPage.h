#pragma once

#include "AccountsPageModel.h"

#include <QList>
#include <QWidget>

class QListWidget;
class TDM;

// The settings window's accounts tab: the signed-in accounts, one add button per service (the
// running program's sign-in window, a process of its own), Remove account, and the warning
// option. The list is read again whenever the data module reports an added account; after a
// Facebook sign-in the like prompt follows.
class AccountsPage : public QWidget {
    Q_OBJECT
public:
    explicit AccountsPage(TDM& dm, QWidget* parent = nullptr);

    void Reload();
    QListWidget* List() const { return m_list; }
    void Remove();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDM& m_dm;
    AccountsPageModel m_model;
    QList<AccountListEntry> m_entries;  // in list order
    QListWidget* m_list;
};
