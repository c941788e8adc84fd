#pragma once

#include "PinterestSourceModel.h"
#include "TFormSettingsDataSource.h"

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Pinterest boards editor: Add looks up the typed address of a pin, board or profile on a
// worker and lists its board and pinner; the list of paths, reordered by dragging or
// Ctrl+Up/Ctrl+Down; Remove; and the order of the pins.
class TFormSettingsDataSourcesPinterestRSS : public TFormSettingsDataSource {
    Q_OBJECT
public:
    TFormSettingsDataSourcesPinterestRSS(TDM& dm, const QString& name, QWidget* parent = nullptr);

protected:
    bool CanFetch() override { return m_model.CanFetch(); }

private:
    void RebuildList(int currentRow);
    void Add();
    void Remove();

    PinterestSourceModel m_model;
    QLineEdit* m_url = nullptr;
    QPushButton* m_add = nullptr;
    QListWidget* m_paths = nullptr;
    QPushButton* m_remove = nullptr;
    QButtonGroup* m_order = nullptr;
};
