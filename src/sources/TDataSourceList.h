#pragma once

#include "ComputerPhotoRecords.h"
#include "DataSourceType.h"
#include "FacebookRecords.h"
#include "InstagramRecords.h"
#include "RssRecords.h"
#include "TDateTime.h"
#include "TSafeRegistry.h"
#include "TwitterRecords.h"

#include <QJsonDocument>
#include <QList>
#include <QPointer>
#include <QString>
#include <QThread>

#include <memory>

namespace platform {
class DirectoryWatcher;
}

// One watched folder of a computer photos source.
struct TDSComputerPhotoDirectory {
    QString keyName;                             // the folder's subkey below the source's key
    std::shared_ptr<TSafeRegistry> settingsKey;  // open on DataSources\<id>\<keyName>
    TComputerPhotos photos;                      // this folder's own list, sort keys filled
    bool dirty = false;                          // something changed below the folder
    // None: a disabled, missing or unwatched folder.
    std::shared_ptr<platform::DirectoryWatcher> watcher;
};
using TDSComputerPhotoDirectorys = QList<TDSComputerPhotoDirectory>;

// The in-memory entry of a data source that some enabled frame uses: its settings key, its
// refresh bookkeeping and its current content. Only the content of the source's type is used.
// Copies share the open keys and watchers; they are made and read on the main thread.
struct TDataSourceList {
    QString key;  // the source's GUID, its key name below DataSources
    bool inUse = false;
    std::shared_ptr<TSafeRegistry> settingsKey;  // open on DataSources\<key>
    bool busy = false;
    TDateTime lastCheck = 0;
    QPointer<QThread> worker;  // the running fetch worker, if any
    // Why the last refresh brought nothing, in plain words; empty after one that delivered.
    QString problem;
    // What the last refresh that delivered wants said besides, in plain words ("repaired": the
    // answer was broken and what could be read of it was kept); empty when nothing.
    QString note;

    TFacebookPhotos facebookPhotos;          // type 0
    TInstagramPhotos instagramPhotos;        // type 1
    TComputerPhotos computerPhotos;          // type 2
    TDSComputerPhotoDirectorys directories;  // type 2
    TTwitterTrends twitterTrends;            // type 3
    TRSSItems rssItems;                      // type 4
    QJsonDocument evernote;                  // type 5
    TPinterestRSSItems pinterestItems;       // type 6
    TTwitterTweets twitterTweets;            // type 7
};
using TDataSourceLists = QList<TDataSourceList>;
