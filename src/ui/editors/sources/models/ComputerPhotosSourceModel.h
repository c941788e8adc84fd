#pragma once

#include "TSafeRegistry.h"

#include <QList>
#include <QString>

// One folder of a computer photos source (DataSources\<source>\<id>).
struct PhotoFolder {
    QString id;
    QString directory;
    bool includeSubDirectories = true;
    bool enabled = true;
    bool exists = false;  // whether directory is a folder on this computer now
};

// The computer photos editor's values: the folders in list order (directoriesOrder and the folder
// keys) and the order of the photos. No window.
class ComputerPhotosSourceModel {
public:
    // Opens (creating) DataSources\<name>; writes nothing.
    explicit ComputerPhotosSourceModel(const QString& name);

    // The folders named in directoriesOrder whose key exists, in that order.
    QList<PhotoFolder> Folders();
    // Adds a folder key with a new id (enabled), appends it to the list and returns the id; empty
    // when the source is not open.
    QString AddFolder(const QString& directory, bool includeSubDirectories);
    // Deletes the folder's key and takes it out of the list.
    void RemoveFolder(const QString& id);
    void WriteEnabled(const QString& id, bool enabled);
    // Moves the folder at from (in Folders()) to the place to (the last place or beyond: the end)
    // and writes the list in the new order. Indexes outside the list change nothing.
    void MoveFolder(int from, int to);

    bool OrderByList();
    void WriteOrderByList(bool byList);
    // Newest first, else random; the random choice is kept as its opposite (orderRandom).
    bool OrderByDate();
    void WriteOrderByDate(bool byDate);

    // The last folder chosen in a folder picker (General\LastImageDir).
    static QString LastImageDir();
    static void WriteLastImageDir(const QString& directory);
    // Where a folder picker starts: the last folder chosen while it exists, else the user's
    // pictures folder, else the home folder (never the program's working folder).
    static QString FolderPickerStart();

    // Whether an enabled folder is listed.
    bool CanFetch();

private:
    void WriteOrder(const QList<PhotoFolder>& folders);

    TSafeRegistry m_key;
};
