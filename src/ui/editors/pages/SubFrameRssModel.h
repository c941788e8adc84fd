#pragma once

#include "TSafeRegistry.h"
#include "TextSettings.h"

#include <QString>

// The subframe editor's RSS page: the RSS values of a subframe's type key. No window.
class SubFrameRssModel {
public:
    struct Values {
        RssSettings rows;  // maximum items, photos, photo column width
        bool title = true;
        bool description = true;
        bool otherInfo = true;
    };

    // Opens (creating) the type key and reads it; writes nothing.
    explicit SubFrameRssModel(const QString& typeKeyPath);

    const Values& Current() const { return m_values; }

    void WriteMaximumItems(int items);  // 1 to RssSettings::AllItems
    void WriteTitle(bool on);
    void WriteDescription(bool on);
    void WriteOtherInfo(bool on);
    void WritePhotos(bool on);
    void WritePhotosPercent(int percent);  // 10 to 100

private:
    TSafeRegistry m_key;
    Values m_values;
};
