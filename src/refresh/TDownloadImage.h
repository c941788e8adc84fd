#pragma once

#include <QString>

#include <deque>

// One picture waiting for a download thread.
struct TDownloadImage {
    QString folder;   // destination folder, with a trailing separator
    QString address;  // where the picture is fetched from
    // The name the queueing side asked for. The download names the file by the MD5 name of the
    // address anyway, so that readers of the cache find every picture by its address alone.
    QString fileName;
};

// The download queue, in queue order: new items go to the back.
using TDownloadImages = std::deque<TDownloadImage>;
