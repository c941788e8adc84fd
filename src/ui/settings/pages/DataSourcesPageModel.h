#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One entry of the data source list: the source's key and its long display text.
struct DataSourceListEntry {
    QString key;
    QString caption;
};

// The store behind the settings window's data sources tab. Main thread.
class DataSourcesPageModel {
public:
    using Translate = std::function<QString(const QString& key)>;

    explicit DataSourcesPageModel(Translate translate);

    // The sources sorted by caption; a source without a caption (its account was removed) is left
    // out, and stays in the store.
    QList<DataSourceListEntry> Entries() const;
    // Deletes the sources' keys; subframes and backgrounds that name them are left as they are.
    // Returns how many went.
    int Remove(const QStringList& keys);

private:
    Translate m_translate;
};
