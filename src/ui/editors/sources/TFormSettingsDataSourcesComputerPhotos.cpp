/*
 * The editor for photo folders on this computer: a checkable folder list with add and remove, a
 * reorder hint, an order-by-list choice and a date-or-random choice. All of these live in a
 * separate ComputerPhotosSourceModel that each control writes to at once. The list is never edited
 * in place. Every change goes to the model, and RebuildList redraws the list from the model's
 * folders, carrying each folder's id in Qt::UserRole.
 */
#include "TFormSettingsDataSourcesComputerPhotos.h"

#include "EditorControls.h"
#include "ListReorder.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

TFormSettingsDataSourcesComputerPhotos::TFormSettingsDataSourcesComputerPhotos(TDM& dm,
                                                                               const QString& name,
                                                                               QWidget* parent)
    : TFormSettingsDataSource(dm, name, ComputerPhotosSource, parent), m_model(name) {
    QWidget* area = OwnArea();
    m_folders = new QListWidget(area);
    m_folders->setObjectName(QStringLiteral("CheckListBoxDirectories"));
    m_add = new QPushButton(area);
    m_add->setObjectName(QStringLiteral("ButtonDirectoryAdd"));
    m_add->setAutoDefault(false);
    m_remove = new QPushButton(area);
    m_remove->setObjectName(QStringLiteral("ButtonDirectoryRemove"));
    m_remove->setAutoDefault(false);
    m_orderByList = NewCheckBox(QStringLiteral("CheckBoxOrderByList"), area);
    m_byDate = new QRadioButton(area);
    m_byDate->setObjectName(QStringLiteral("RadioButtonOrderByDate"));
    m_random = new QRadioButton(area);
    m_random->setObjectName(QStringLiteral("RadioButtonOrderByRandom"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins({});
    grid->addWidget(CaptionFor(QStringLiteral("LabelDirectories"), m_folders, area), 0, 0, 1, 2);
    grid->addWidget(m_folders, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(NewReorderHint(area), 2, 0, 1, 2);
    grid->addWidget(m_orderByList, 3, 0, 1, 2);
    grid->addWidget(m_byDate, 4, 0, 1, 2);
    grid->addWidget(m_random, 5, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(0, 1);

    // The stored choices are set before the connections are made, so loading writes nothing back.
    m_orderByList->setChecked(m_model.OrderByList());
    (m_model.OrderByDate() ? m_byDate : m_random)->setChecked(true);
    connect(m_orderByList, &QCheckBox::toggled, this,
            [this](bool on) { m_model.WriteOrderByList(on); });
    // Only the date button is wired. The two radio buttons share a parent and are exclusive, so
    // picking Random unticks Date, which writes false.
    connect(m_byDate, &QRadioButton::toggled, this,
            [this](bool on) { m_model.WriteOrderByDate(on); });
    connect(m_folders, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // The folder is named to the model by its id, not by its row.
        m_model.WriteEnabled(item->data(Qt::UserRole).toString(),
                             item->checkState() == Qt::Checked);
    });
    connect(new ListReorder(m_folders), &ListReorder::moveRequested, this,
            [this](int from, int to) {
                m_model.MoveFolder(from, to);
                // The moved folder stays current at its new place.
                RebuildList(to);
            });
    connect(m_add, &QPushButton::clicked, this, &TFormSettingsDataSourcesComputerPhotos::AddFolder);
    connect(m_remove, &QPushButton::clicked, this,
            &TFormSettingsDataSourcesComputerPhotos::RemoveFolder);
    // FinishBuilding runs before the list is filled; RebuildList(0) then makes the first folder
    // current.
    FinishBuilding();
    RebuildList(0);
}

void TFormSettingsDataSourcesComputerPhotos::RebuildList(int currentRow) {
    // Blocked so that setCheckState on each new item does not fire itemChanged and write every
    // folder's state again.
    const QSignalBlocker blocker(m_folders);
    m_folders->clear();
    for (const PhotoFolder& folder : m_model.Folders()) {
        // For example, "C:/Pics" with subfolders shows as "C:/Pics " plus the translated
        // includeSubDirectories caption. A missing folder also gets the not-found text and a
        // warning icon.
        QString text = folder.directory + QLatin1Char(' ') +
                       Text(folder.includeSubDirectories
                                ? QStringLiteral("includeSubDirectories.Caption")
                                : QStringLiteral("doNotIncludeSubDirectories.Caption"));
        auto* item = new QListWidgetItem(m_folders);
        if (!folder.exists) {
            text += QLatin1Char(' ') + Text(QStringLiteral("Messages.FolderNotFound"));
            item->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
        }
        item->setText(text);
        item->setData(Qt::UserRole, folder.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(folder.enabled ? Qt::Checked : Qt::Unchecked);
    }
    if (m_folders->count() > 0)
        m_folders->setCurrentRow(std::clamp(currentRow, 0, m_folders->count() - 1));
}

void TFormSettingsDataSourcesComputerPhotos::AddFolder() {
    QFileDialog picker(this, Text(QStringLiteral("JvSelectDirectory.Title")),
                       ComputerPhotosSourceModel::FolderPickerStart());
    picker.setObjectName(QStringLiteral("JvSelectDirectory"));
    picker.setFileMode(QFileDialog::Directory);
    picker.setOption(QFileDialog::ShowDirsOnly);
    // Cancelling the picker or choosing no path adds nothing.
    if (picker.exec() != QDialog::Accepted || picker.selectedFiles().isEmpty()) return;
    const QString directory = picker.selectedFiles().first();
    if (!QFileInfo(directory).isDir()) return;
    // The question only chooses with or without subfolders; No still adds the folder.
    const bool withSubfolders =
        Confirm(Text(QStringLiteral("MessageDlg.IncludeSubDirectories.Caption")));
    ComputerPhotosSourceModel::WriteLastImageDir(directory);
    m_model.AddFolder(directory, withSubfolders);
    // If the model appends the folder, the old count is its row. With 3 folders, row 3 is the
    // fourth folder, the one just added.
    RebuildList(m_folders->count());
}

void TFormSettingsDataSourcesComputerPhotos::RemoveFolder() {
    const QListWidgetItem* item = m_folders->currentItem();
    // A current item that is not selected does not count, so nothing is removed without a visible
    // selection.
    if (!item || !item->isSelected()) return;
    if (!Confirm(Text(QStringLiteral("RemoveDirectory.Caption")) + QStringLiteral("\r\n\r\n") +
                 item->text()))
        return;
    const int row = m_folders->currentRow();
    m_model.RemoveFolder(item->data(Qt::UserRole).toString());
    // The same row stays current and now shows the next folder. Removing the last folder clamps to
    // the new last one.
    RebuildList(row);
}
