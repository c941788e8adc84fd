#include "NewDataSourceEditor.h"

#include "TFormSettingsDataSourcesEvernote.h"

std::unique_ptr<TFormSettingsDataSource> NewDataSourceEditor(TDM& dm, DataSourceType type,
                                                             const QString& name, QWidget* parent) {
    switch (type) {
        case EvernoteSource:
            return std::make_unique<TFormSettingsDataSourcesEvernote>(dm, name, parent);
        default:
            return nullptr;
    }
}
