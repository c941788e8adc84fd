/*
 * Builds the Twitter trends editor and fills its place list from a request run on a worker after
 * the window appears. Each item carries its place id under WoeidRole. When the current item
 * changes, its name and id are written to the model, and a double click also accepts the window.
 * When the places arrive, the stored id picks the item to select. Signals are blocked meanwhile,
 * so showing the list does not overwrite the stored place.
 */
#include "TFormSettingsDataSourcesTwitterTrends.h"

#include "AccountSourceControls.h"
#include "EditorControls.h"
#include "TDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// The item data role that holds a place's id beside its visible name.
constexpr int WoeidRole = Qt::UserRole;

}  // namespace

TFormSettingsDataSourcesTwitterTrends::TFormSettingsDataSourcesTwitterTrends(TDM& dm,
                                                                             const QString& name,
                                                                             QWidget* parent)
    : TFormSettingsDataSource(dm, name, TwitterTrendsSource, parent), m_model(name) {
    QWidget* area = OwnArea();
    m_account = new QComboBox(area);
    m_account->setObjectName(QStringLiteral("ComboBoxTwitterAccount"));
    m_places = new QListWidget(area);
    m_places->setObjectName(QStringLiteral("ListBoxAvaiable"));
    // With sorting on, items appear by name whatever order the places come back in.
    m_places->setSortingEnabled(true);

    auto* grid = new QGridLayout(area);
    grid->setContentsMargins({});
    grid->addWidget(CaptionFor(QStringLiteral("LabelTwitterAccount"), m_account, area), 0, 0);
    grid->addWidget(m_account, 0, 1);
    grid->addWidget(NewFlagBox(TwitterTrendsSourceModel::RemoveHashTags, m_model, area), 1, 0, 1,
                    2);
    grid->addWidget(CaptionFor(QStringLiteral("LabelAvaiable"), m_places, area), 2, 0, 1, 2);
    grid->addWidget(m_places, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    BindAccountList(m_account, TwitterAccountEntries(dm.Accounts().Twitter()), m_model);
    connect(m_places, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { StorePlace(item); });
    connect(m_places, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        StorePlace(item);
        accept();
    });
    FinishBuilding();
    m_places->setFocus();
    // Once the window is on view, so that it appears at once and shows the request's progress.
    if (IsSourceOpen())
        QTimer::singleShot(1, this, &TFormSettingsDataSourcesTwitterTrends::LoadPlaces);
}

bool TFormSettingsDataSourcesTwitterTrends::CanFetch() {
    return m_account->count() > 0;
}

void TFormSettingsDataSourcesTwitterTrends::LoadPlaces() {
    // The title is saved here and put back in the finishing handler, whatever the outcome.
    const QString title = windowTitle();
    setWindowTitle(Text(QStringLiteral("self.loading.Caption")));
    const QString world = Text(QStringLiteral("available.world"));
    RunBusy<std::optional<QList<TrendPlace>>>(
        QStringLiteral("BusyLoadingPlaces"),
        [world](const std::atomic<bool>& stop) {
            return FetchTrendPlaces(world,
                                    {.totalTimeoutMs = DefaultTotalTimeoutMs, .stopFlag = &stop});
        },
        [this, title](BusyOutcome outcome, const std::optional<QList<TrendPlace>>& places) {
            setWindowTitle(title);
            // Any places that came back are shown, even after a cancel. Only a run that was not
            // cancelled and brought back no list counts as an error.
            if (places)
                ShowPlaces(*places);
            else if (outcome != BusyOutcome::Cancelled)
                ShowError(Text(QStringLiteral("message.PlacesNotAvailable")));
        });
}

void TFormSettingsDataSourcesTwitterTrends::ShowPlaces(const QList<TrendPlace>& places) {
    // Without the blocker, adding items and setCurrentItem would fire currentItemChanged and call
    // StorePlace.
    const QSignalBlocker blocker(m_places);
    m_places->clear();
    const QString stored = m_model.Woeid();
    QListWidgetItem* selected = nullptr;
    for (const TrendPlace& place : places) {
        auto* item = new QListWidgetItem(place.name, m_places);
        item->setData(WoeidRole, place.woeid);
        // If several places share the stored id, the first one added is selected.
        if (!selected && place.woeid == stored) selected = item;
    }
    if (selected) {
        m_places->setCurrentItem(selected);
        m_places->scrollToItem(selected);
    }
}

void TFormSettingsDataSourcesTwitterTrends::StorePlace(QListWidgetItem* item) {
    // A null item, as when the list is cleared, stores nothing.
    if (item) m_model.WritePlace({item->text(), item->data(WoeidRole).toString()});
}
