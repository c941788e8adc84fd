#include "DataSourcesPageModel.h"

#include "DataSourceDisplayText.h"
#include "SettingsDatabase.h"
#include "TSafeRegistry.h"

#include <algorithm>

DataSourcesPageModel::DataSourcesPageModel(Translate translate)
    : m_translate(std::move(translate)) {}

QList<DataSourceListEntry> DataSourcesPageModel::Entries() const {
    QList<DataSourceListEntry> entries;
    TSafeRegistry sources;
    if (!sources.OpenKey(QStringLiteral("DataSources"), false)) return entries;
    for (const QString& key : sources.GetKeyNames()) {
        if (!platform::IsKeyName(key)) continue;
        const auto description = DataSourceDisplayText(key, false, m_translate);
        if (description && !description->text.isEmpty()) entries.append({key, description->text});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DataSourceListEntry& a, const DataSourceListEntry& b) {
                         return a.caption.localeAwareCompare(b.caption) < 0;
                     });
    return entries;
}

int DataSourcesPageModel::Remove(const QStringList& keys) {
    int removed = 0;
    TSafeRegistry store;
    for (const QString& key : keys)
        if (platform::IsKeyName(key) && store.DeleteKey(QStringLiteral("\\DataSources\\") + key))
            ++removed;
    return removed;
}
