/*
 * Maps each data source type to its editor window class and builds it on the source name, owned by
 * the returned pointer and not yet shown. Every editor gets the same data module, name and parent;
 * the type alone picks the class.
 */
#include "NewDataSourceEditor.h"

#include "TFormSettingsDataSourcesComputerPhotos.h"
#include "TFormSettingsDataSourcesEvernote.h"
#include "TFormSettingsDataSourcesPinterestRSS.h"
#include "TFormSettingsDataSourcesRSS.h"
#include "TFormSettingsDataSourcesFacebookPhotos.h"
#include "TFormSettingsDataSourcesInstagramPhotos.h"
#include "TFormSettingsDataSourcesTwitterTrends.h"
#include "TFormSettingsDataSourcesTwitterTweets.h"

std::unique_ptr<TFormSettingsDataSource> NewDataSourceEditor(TDM& dm, DataSourceType type,
                                                             const QString& name, QWidget* parent) {
    switch (type) {
        case ComputerPhotosSource:
            return std::make_unique<TFormSettingsDataSourcesComputerPhotos>(dm, name, parent);
        case RssSource:
            return std::make_unique<TFormSettingsDataSourcesRSS>(dm, name, parent);
        case PinterestSource:
            return std::make_unique<TFormSettingsDataSourcesPinterestRSS>(dm, name, parent);
        case FacebookPhotosSource:
            return std::make_unique<TFormSettingsDataSourcesFacebookPhotos>(dm, name, parent);
        case InstagramPhotosSource:
            return std::make_unique<TFormSettingsDataSourcesInstagramPhotos>(dm, name, parent);
        case TwitterTrendsSource:
            return std::make_unique<TFormSettingsDataSourcesTwitterTrends>(dm, name, parent);
        case TwitterTweetsSource:
            return std::make_unique<TFormSettingsDataSourcesTwitterTweets>(dm, name, parent);
        case EvernoteSource:
            return std::make_unique<TFormSettingsDataSourcesEvernote>(dm, name, parent);
        // Any other type has no editor and yields a null pointer, which the caller has to test
        // before showing or using the window.
        default:
            return nullptr;
    }
}
