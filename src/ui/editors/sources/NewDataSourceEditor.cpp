#include "NewDataSourceEditor.h"

#include "TFormSettingsDataSourcesComputerPhotos.h"
#include "TFormSettingsDataSourcesEvernote.h"
#include "TFormSettingsDataSourcesPinterestRSS.h"
#include "TFormSettingsDataSourcesRSS.h"

std::unique_ptr<TFormSettingsDataSource> NewDataSourceEditor(TDM& dm, DataSourceType type,
                                                             const QString& name, QWidget* parent) {
    switch (type) {
        case ComputerPhotosSource:
            return std::make_unique<TFormSettingsDataSourcesComputerPhotos>(dm, name, parent);
        case RssSource:
            return std::make_unique<TFormSettingsDataSourcesRSS>(dm, name, parent);
        case PinterestSource:
            return std::make_unique<TFormSettingsDataSourcesPinterestRSS>(dm, name, parent);
        case EvernoteSource:
            return std::make_unique<TFormSettingsDataSourcesEvernote>(dm, name, parent);
        default:
            return nullptr;
    }
}
