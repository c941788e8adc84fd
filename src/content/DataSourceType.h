#pragma once

// The data source types, the value "type" of a source's key.
enum DataSourceType : int {
    FacebookPhotosSource = 0,
    InstagramPhotosSource = 1,
    ComputerPhotosSource = 2,
    TwitterTrendsSource = 3,
    RssSource = 4,
    EvernoteSource = 5,
    PinterestSource = 6,
    TwitterTweetsSource = 7,
};
