#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "FrameStore.h"

// One entry of the data source list: the source's key and its long display text.
struct DataSourceListEntry {
    QString key;
    QString caption;
    bool accountMissing = false;  // the source has no account, or one no longer signed in
};

// The store behind the settings window's data sources tab. Main thread.
class DataSourcesPageModel {
public:
    using Translate = std::function<QString(const QString& key)>;

    explicit DataSourcesPageModel(Translate translate);

    // The sources sorted by caption. A source whose account was removed is listed by its type and
    // "(account removed)", one that never had an account by its type and "(no account)", so that
    // either can still be edited or removed.
    QList<DataSourceListEntry> Entries() const;
    // How many subframes and frame backgrounds name any of the sources.
    DataSourceUsers Users(const QStringList& keys) const;
    // Deletes the sources' keys; subframes and backgrounds that name them are left as they are.
    // Returns how many went.
    int Remove(const QStringList& keys);

private:
    Translate m_translate;
};
