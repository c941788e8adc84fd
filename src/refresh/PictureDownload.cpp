#include "PictureDownload.h"

#include "CacheFiles.h"
#include "HttpClient.h"
#include "HttpHelpers.h"
#include "ImageFormat.h"
#include "PictureCache.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

#include <thread>

namespace {

// Writes the picture unless the same-sized file is there. A failed write is retried for a
// bounded time rather than for as long as the file stays locked, so that one stuck file cannot
// hold a download thread (and with it the shutdown) for ever. True when the file holds it.
bool StorePicture(const QString& path, const QByteArray& picture, const std::atomic<bool>& stop) {
    const QFileInfo existing(path);
    if (existing.isFile() && existing.size() == picture.size()) return true;
    const QDeadlineTimer giveUp(PictureWriteRetryLimit);
    while (!WriteFileAtomically(path, picture)) {
        if (stop.load() || giveUp.hasExpired()) return false;
        std::this_thread::sleep_for(PictureWriteRetryStep);
    }
    return true;
}

}  // namespace

HttpRequest PictureDownloadRequest(const QString& address, const QString& userAgent) {
    HttpRequest request = ServiceClientRequest(HttpMethod::Get, address, userAgent);
    request.totalTimeoutMs = NoTotalTimeout;
    request.lowSpeedBytesPerSecond = PictureLowSpeedBytesPerSecond;
    request.lowSpeedWindowMs = PictureLowSpeedWindowMs;
    request.sizeLimitBytes = PictureSizeLimitBytes;
    return request;
}

PictureDownloadResult DownloadPicture(const TDownloadImage& item, const QString& userAgent,
                                      const std::atomic<bool>& stop) {
    HttpRequest request = PictureDownloadRequest(item.address, userAgent);
    request.stopFlag = &stop;
    const HttpResponse response = HttpClient::Perform(request);
    if (stop.load()) return PictureDownloadResult::Failed;
    if (response.failure == HttpFailure::TooLarge) return PictureDownloadResult::TooLarge;
    if (response.status != 200) return PictureDownloadResult::Failed;
    const QString extension = SniffImageExtension(response.body);
    if (extension.isEmpty()) return PictureDownloadResult::Failed;
    return StorePicture(QDir(item.folder).filePath(MD5Name(item.address) + extension),
                        response.body, stop)
               ? PictureDownloadResult::Stored
               : PictureDownloadResult::Failed;
}
