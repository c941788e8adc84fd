#pragma once

#include "DataModuleFixture.h"
#include "DataSourceScheduler.h"
#include "TDataSourceList.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"

// Comes first, so that the profile exists before the data module's folders are made in it.
struct ProfileHolder {
    TempProfile profile;
};

// The data module as the scheduler sees it, on a throw-away profile; entries are the
// scheduler's own.
class SchedulerFixture : private ProfileHolder, public DataModuleFixture {
public:
    SchedulerFixture() : DataModuleFixture(profile.dataFolder()) {}

    TDataSourceList* FindDataSource(const QString& key) override { return scheduler.Find(key); }
    void DirectoryChanged(const platform::DirectoryWatcher* watcher) override {
        scheduler.DirectoryChanged(watcher);
    }

    // An enabled (or not) frame of an output with one subframe of a type using a source.
    void addFrame(int mode, const QString& frame, bool frameEnabled, const QString& subFrame,
                  bool subFrameEnabled, int subFrameType, const QString& source) {
        const QString sets[] = {"DesktopBackground", "ScreenSaver", "LogonScreen"};
        TSafeRegistry key;
        key.OpenKey(sets[mode] + "\\Frames\\" + frame, true);
        key.WriteBool("enabled", frameEnabled);
        key.WriteString("subFramesOrder", subFrame);
        key.OpenKey("SubFrames\\" + subFrame, true);
        key.WriteBool("enabled", subFrameEnabled);
        key.WriteInteger("type", subFrameType);
        key.OpenKey("SubFrames\\" + subFrame + "\\" + QString::number(subFrameType), true);
        key.WriteString("dataSourceGUID", source);
    }
    // A source of a type, used by an enabled desktop frame through a subframe of the matching
    // type; the source's key is returned for more values.
    TSafeRegistry sourceInUse(const QString& id, int type) {
        static const int subFrameTypeOf[] = {1, 2, 3, 4, 5, 5, 6, 7};
        addFrame(0, "{F" + id + "}", true, "{S" + id + "}", true, subFrameTypeOf[type], id);
        return source(id, type);
    }
    TSafeRegistry source(const QString& id, int type) {
        TSafeRegistry key;
        key.OpenKey("DataSources\\" + id, true);
        key.WriteInteger("type", type);
        return key;
    }

    using ProfileHolder::profile;
    DataSourceScheduler scheduler{*this};
};
