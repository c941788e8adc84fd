#pragma once

#include "HttpRequest.h"
#include "TDownloadImage.h"

#include <QString>

#include <atomic>
#include <chrono>

// How long a download keeps trying to write a picture whose file cannot be written (another
// process holding it, a full disk) before it drops the picture; the next fetch queues it again.
constexpr std::chrono::milliseconds PictureWriteRetryLimit{5000};
constexpr std::chrono::milliseconds PictureWriteRetryStep{50};

// How slow a picture download may get before it is given up. A picture download has no bound on
// its whole time: a large picture on a slow line takes minutes, and a total bound would fail it at
// every attempt. A server that falls silent is ended by the read time-out (10 s); one that keeps
// trickling a byte now and then by this limit. 1 KB a second is far below any line that can show
// pictures at all (a 200 KB picture would take over three minutes), so only a stuck transfer
// falls under it; averaged over 30 s, it rides out the stalls of a poor mobile line, whose
// retransmissions back off to several seconds. A download that crawls on above the limit ends
// when it is done or when the pool stops.
constexpr int PictureLowSpeedBytesPerSecond = 1024;
constexpr int PictureLowSpeedWindowMs = 30000;

// The request of one picture download: the service client's options (read time-out, redirects
// followed, the user agent), no total time-out, the low-speed limit above and the picture size
// limit.
HttpRequest PictureDownloadRequest(const QString& address, const QString& userAgent);

// What became of one picture download.
enum class PictureDownloadResult {
    Stored,    // the folder holds the picture
    Failed,    // no picture: any failure but the one below, a stop included
    TooLarge,  // the answer went beyond the picture size limit
};

// Fetches the picture of one queue item and stores it in the item's folder as the MD5 name of
// its address plus the extension of the format its bytes show (JPEG, PNG, GIF or BMP). Anything
// but a 200 answer holding such a picture leaves no file. A file of exactly the fetched size is
// taken to be this picture already and left untouched. Blocks: worker threads only. Setting stop
// aborts the transfer and the write retries.
PictureDownloadResult DownloadPicture(const TDownloadImage& item, const QString& userAgent,
                                      const std::atomic<bool>& stop);
