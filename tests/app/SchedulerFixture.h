/*
 * Gives a DataSourceScheduler a DataModuleAccess whose answers come from the fixture's own public
 * fields, backed by a TempProfile. A test sets accounts and the clock directly and reads the
 * recorded download requests back from queued. The scheduler is built over *this, and
 * FindDataSource and DirectoryChanged hand straight back to it, so the fixture and the scheduler
 * call each other. addFrame and source write frame and data source records through TSafeRegistry.
 */
#pragma once

#include "DataModuleAccess.h"
#include "DataSourceScheduler.h"
#include "TDataSourceList.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"

#include <QDir>

// What the scheduler needs of the data module, backed by a throw-away profile: real folders,
// real accounts records, a clock the test sets, and the picture requests it records.
class SchedulerFixture : public DataModuleAccess {
public:
    // Relies on profile being declared before folders, so the profile is built before the folder
    // list is made from its root and data folder.
    SchedulerFixture()
        : folders(DataFolders::Under(profile.root() + "/program/", profile.dataFolder())) {
        // Creates the folders on disk, so the scheduler works on real directories.
        folders.CreateAll();
    }

    const DataFolders& Folders() const override { return folders; }
    bool FindFacebookAccount(qint64 uid, TFacebookAccount& account) const override {
        for (const auto& a : facebookAccounts)
            if (a.uid == uid) return (account = a), true;
        return false;
    }
    bool FindInstagramAccount(const QString& id, TInstagramAccount& account) const override {
        for (const auto& a : instagramAccounts)
            if (a.id == id) return (account = a), true;
        return false;
    }
    // Records folder and address joined with no separator and always reports success; the last
    // flag is ignored.
    bool QueueImageDownload(const QString& address, const QString& folder, bool) override {
        queued << folder + address;
        return true;
    }
    void QueueImageDownloadAs(const QString& address, const QString& folder,
                              const QString& name) override {
        // Adds "=" and the name, so a test can tell a named download from a plain one, which has
        // no "=".
        queued << folder + address + "=" + name;
    }
    // Returns the key itself, so tests compare texts against keys; the arguments and the fallback
    // are ignored.
    QString Translate(const QString& key, const QStringList&, const QString&) const override {
        return key;
    }
    TDateTime Now() const override { return now; }
    // Lookups see only the sources that the scheduler itself holds.
    TDataSourceList* FindDataSource(const QString& key) override { return scheduler.Find(key); }
    void DirectoryChanged(const platform::DirectoryWatcher* watcher) override {
        scheduler.DirectoryChanged(watcher);
    }

    // An enabled (or not) frame of an output with one subframe of a type using a source.
    void addFrame(int mode, const QString& frame, bool frameEnabled, const QString& subFrame,
                  bool subFrameEnabled, int subFrameType, const QString& source) {
        // mode indexes this array directly, so it must be 0, 1 or 2.
        const QString sets[] = {"DesktopBackground", "ScreenSaver", "LogonScreen"};
        TSafeRegistry key;
        key.OpenKey(sets[mode] + "\\Frames\\" + frame, true);
        key.WriteBool("enabled", frameEnabled);
        key.WriteString("subFramesOrder", subFrame);
        key.OpenKey("SubFrames\\" + subFrame, true);
        key.WriteBool("enabled", subFrameEnabled);
        key.WriteInteger("type", subFrameType);
        // The subframe's data source sits under a further key named by the type number; type 3,
        // for example, gives SubFrames\<subFrame>\3.
        key.OpenKey("SubFrames\\" + subFrame + "\\" + QString::number(subFrameType), true);
        key.WriteString("dataSourceGUID", source);
    }
    // Returns the key still open, so a test can write more values for that source.
    TSafeRegistry source(const QString& id, int type) {
        TSafeRegistry key;
        key.OpenKey("DataSources\\" + id, true);
        key.WriteInteger("type", type);
        return key;
    }

    TempProfile profile;
    DataFolders folders;
    // Now() returns whatever is stored here; tests may overwrite it to move the clock.
    TDateTime now = 46000.5;
    TFacebookAccounts facebookAccounts;
    TInstagramAccounts instagramAccounts;
    QStringList queued;
    // Declared last, so it is built after every field it can reach through *this.
    DataSourceScheduler scheduler{*this};
};
