#pragma once

#include "TFormSettingsDataSource.h"
#include "TwitterTrendPlaces.h"
#include "TwitterTrendsSourceModel.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

// The Twitter trends editor: the account, whether hashtag trends are left out, and the place
// whose trends are shown, chosen from the places the service offers. The places are asked for
// on a worker once the window has appeared; a click on one stores it, a double click stores it
// and closes the window.
class TFormSettingsDataSourcesTwitterTrends : public TFormSettingsDataSource {
    Q_OBJECT
public:
    TFormSettingsDataSourcesTwitterTrends(TDM& dm, const QString& name, QWidget* parent = nullptr);

protected:
    bool CanFetch() override;

private:
    void LoadPlaces();
    void ShowPlaces(const QList<TrendPlace>& places);
    void StorePlace(QListWidgetItem* item);

    TwitterTrendsSourceModel m_model;
    QComboBox* m_account = nullptr;
    QListWidget* m_places = nullptr;
};
