/*
 * Shows the data sources in a multi-selection list whose items carry each source's key under
 * Qt::UserRole, with one add button per source type and Edit, Remove and Remove all buttons. Each
 * change goes through AddDataSource, EditDataSource or the model and is followed by Reload, which
 * rebuilds the items and selects again the ones whose keys were selected before. Both removals ask
 * first, listing the captions and, when any exist, how many sub-frames and backgrounds still name
 * the sources.
 */
#include "DataSourcesPage.h"

#include "ConfirmQuestion.h"
#include "TDM.h"
#include "WindowRoutes.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

DataSourcesPage::DataSourcesPage(TDM& dm, QWidget* parent)
    : QWidget(parent),
      m_dm(dm),
      m_model([&dm](const QString& key) { return dm.Translate(key); }),
      m_list(new QListWidget(this)) {
    m_list->setObjectName(QStringLiteral("ListBoxDataSourcesList"));
    // Extended selection lets Remove act on several sources at once.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->installEventFilter(this);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("LabelDataSourcesList"));
    label->setBuddy(m_list);

    auto* buttons = new QVBoxLayout;
    // One add button per type, stacked in this order.
    const std::pair<const char*, DataSourceType> adds[] = {
        {"ButtonDataSourcesAddFacebookPhotos", FacebookPhotosSource},
        {"ButtonDataSourcesAddInstagramPhotos", InstagramPhotosSource},
        {"ButtonDataSourcesAddTwitterTweets", TwitterTweetsSource},
        {"ButtonDataSourcesAddTwitterTrends", TwitterTrendsSource},
        {"ButtonDataSourcesAddPinterestRSS", PinterestSource},
        {"ButtonDataSourcesAddRSS", RssSource},
        {"ButtonDataSourcesAddEvernote", EvernoteSource},
        {"ButtonDataSourcesAddComputerPhotos", ComputerPhotosSource}};
    for (const auto& [name, type] : adds) {
        auto* add = new QPushButton(this);
        add->setObjectName(QLatin1String(name));
        // Each button is bound to its own source type; Add reloads whether or not a source was
        // actually added.
        connect(add, &QPushButton::clicked, this, [this, type] { Add(type); });
        buttons->addWidget(add);
    }
    buttons->addStretch();
    const std::pair<const char*, void (DataSourcesPage::*)()> actions[] = {
        {"ButtonDataSourcesEdit", &DataSourcesPage::Edit},
        {"ButtonDataSourcesRemove", &DataSourcesPage::Remove},
        {"ButtonDataSourcesRemoveAll", &DataSourcesPage::RemoveAll}};
    for (const auto& [name, action] : actions) {
        auto* button = new QPushButton(this);
        button->setObjectName(QLatin1String(name));
        // The member-function pointers are connected directly to the buttons' clicked signals.
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
    }
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(label);
    listColumn->addWidget(m_list);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn, 1);
    layout->addLayout(buttons);
    // Activating an item (by double-click or the Enter key) edits the current item, as the Edit
    // button does.
    connect(m_list, &QListWidget::itemActivated, this, &DataSourcesPage::Edit);
}

void DataSourcesPage::Reload() {
    // Keys are taken before clear; a removed key matches no new item, and a kept one is selected
    // again wherever it lands in the new order.
    const QStringList selected = SelectedKeys();
    m_list->clear();
    for (const DataSourceListEntry& entry : m_model.Entries()) {
        auto* item = new QListWidgetItem(entry.caption, m_list);
        item->setData(Qt::UserRole, entry.key);
        if (entry.accountMissing)
            item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        item->setSelected(selected.contains(entry.key));
    }
}

QStringList DataSourcesPage::SelectedKeys() const {
    QStringList keys;
    // Keys come in selectedItems order, the same order Remove uses for the captions.
    for (const QListWidgetItem* item : m_list->selectedItems())
        keys << item->data(Qt::UserRole).toString();
    return keys;
}

void DataSourcesPage::Add(DataSourceType type) {
    // window() parents the dialog over the settings window.
    AddDataSource(m_dm, type, window());
    Reload();
}

void DataSourcesPage::Edit() {
    const QListWidgetItem* item = m_list->currentItem();
    // With extended selection the current item may be unselected; Edit then does nothing, and with
    // several selected only the current one is edited.
    if (!item || !item->isSelected()) return;
    EditDataSource(m_dm, item->data(Qt::UserRole).toString(), window());
    Reload();
}

void DataSourcesPage::Remove() {
    const QStringList keys = SelectedKeys();
    if (keys.isEmpty()) return;
    QStringList captions;
    // Taken from selectedItems like SelectedKeys, so the captions pair up with the keys.
    for (const QListWidgetItem* item : m_list->selectedItems()) captions << item->text();
    if (!ConfirmQuestion(
            this, m_dm.Identity().applicationTitle,
            m_dm.Translate(QStringLiteral("TFormSettings.Messages.RemoveDataSource"),
                           {QStringLiteral("<#sources>=") + captions.join(QLatin1Char('\n')),
                            QStringLiteral("<#users>=") + UsersText(keys)})))
        return;
    // Declining the question above leaves everything as it was.
    m_model.Remove(keys);
    Reload();
}

void DataSourcesPage::RemoveAll() {
    // At least one selected item is required, yet every row is removed: with 5 rows and 1
    // selected, the question names 5.
    if (SelectedKeys().isEmpty()) return;
    QStringList keys, captions;
    for (int i = 0; i < m_list->count(); ++i) {
        keys << m_list->item(i)->data(Qt::UserRole).toString();
        captions << m_list->item(i)->text();
    }
    if (!ConfirmQuestion(
            this, m_dm.Identity().applicationTitle,
            m_dm.Translate(QStringLiteral("TFormSettings.Messages.RemoveAllDataSources"),
                           {QStringLiteral("<#count>=") + QString::number(keys.size()),
                            QStringLiteral("<#sources>=") + captions.join(QLatin1Char('\n')),
                            QStringLiteral("<#users>=") + UsersText(keys)})))
        return;
    m_model.Remove(keys);
    Reload();
}

QString DataSourcesPage::UsersText(const QStringList& keys) const {
    const DataSourceUsers users = m_model.Users(keys);
    // No text at all when nothing names the sources; e.g. 2 sub-frames and 0 backgrounds still
    // give the message with 2 and 0.
    if (users.subFrames + users.backgrounds == 0) return {};
    return m_dm.Translate(QStringLiteral("TFormSettings.Messages.DataSourcesStillNamed"),
                          {QStringLiteral("<#subframes>=") + QString::number(users.subFrames),
                           QStringLiteral("<#backgrounds>=") + QString::number(users.backgrounds)});
}

bool DataSourcesPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Delete removes the selected sources only, never all of them, and returning true keeps
        // the list from handling the key itself.
        Remove();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
