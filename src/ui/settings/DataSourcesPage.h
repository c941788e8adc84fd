#pragma once

#include "DataSourceType.h"
#include "DataSourcesPageModel.h"

#include <QWidget>

class QListWidget;
class TDM;

// The settings window's data sources tab: the sources in a list, one add button per type, and
// Edit, Remove and Remove all. Enter or a double click edits, Delete removes.
class DataSourcesPage : public QWidget {
    Q_OBJECT
public:
    explicit DataSourcesPage(TDM& dm, QWidget* parent = nullptr);

    void Reload();
    QListWidget* List() const { return m_list; }

    void Add(DataSourceType type);
    void Edit();
    void Remove();
    void RemoveAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList SelectedKeys() const;
    // The question's line on the subframes and backgrounds that still name the sources; empty
    // when none does.
    QString UsersText(const QStringList& keys) const;

    TDM& m_dm;
    DataSourcesPageModel m_model;
    QListWidget* m_list;
};
