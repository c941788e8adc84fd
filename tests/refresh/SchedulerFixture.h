#pragma once

#include "DataModuleFixture.h"
#include "DataSourceScheduler.h"
#include "TDataSourceList.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"
#include "TestStore.h"

// Comes first, so that the profile exists before the data module's folders are made in it.
struct ProfileHolder {
    TempProfile profile;
};

// The data module as the scheduler sees it, on a throw-away profile; entries are the
// scheduler's own.
class SchedulerFixture : private ProfileHolder, public DataModuleFixture {
public:
    SchedulerFixture() : DataModuleFixture(profile.DataFolder()) {}

    TDataSourceList* FindDataSource(const QString& key) override { return scheduler.Find(key); }
    void DirectoryChanged(const platform::DirectoryWatcher* watcher) override {
        scheduler.DirectoryChanged(watcher);
    }

    using ProfileHolder::profile;
    DataSourceScheduler scheduler{*this};
};
