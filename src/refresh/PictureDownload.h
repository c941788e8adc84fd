#pragma once

#include "TDownloadImage.h"

#include <QString>

#include <atomic>
#include <chrono>

// How long a download keeps trying to write a picture whose file cannot be written (another
// process holding it, a full disk) before it drops the picture; the next fetch queues it again.
constexpr std::chrono::milliseconds PictureWriteRetryLimit{5000};
constexpr std::chrono::milliseconds PictureWriteRetryStep{50};

// Fetches the picture of one queue item and stores it in the item's folder as the MD5 name of
// its address plus the extension of the format its bytes show (JPEG, PNG, GIF or BMP). Anything
// but a 200 answer holding such a picture leaves no file. A file of exactly the fetched size is
// taken to be this picture already and left untouched. Blocks: worker threads only. Setting stop
// aborts the transfer and the write retries.
void DownloadPicture(const TDownloadImage& item, const QString& userAgent,
                     const std::atomic<bool>& stop);
