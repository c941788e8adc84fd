#pragma once

#include "ComputerPhotosSourceModel.h"
#include "TFormSettingsDataSource.h"

class QCheckBox;
class QListWidget;
class QPushButton;
class QRadioButton;

// The computer photos editor: the folders in list order, each ticked while it is used and
// flagged when it is not found on this computer, reordered by dragging or Ctrl+Up/Ctrl+Down;
// adding and removing folders; and the order of the photos.
class TFormSettingsDataSourcesComputerPhotos : public TFormSettingsDataSource {
    Q_OBJECT
public:
    TFormSettingsDataSourcesComputerPhotos(TDM& dm, const QString& name, QWidget* parent = nullptr);

protected:
    bool CanFetch() override { return m_model.CanFetch(); }

private:
    void RebuildList(int currentRow);
    void AddFolder();
    void RemoveFolder();

    ComputerPhotosSourceModel m_model;
    QListWidget* m_folders = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_remove = nullptr;
    QCheckBox* m_orderByList = nullptr;
    QRadioButton* m_byDate = nullptr;
    QRadioButton* m_random = nullptr;
};
