/*
 * Runs each Facebook request on a ServiceRequestThread of its own. Each run() performs a blocking
 * call under the thread's StopFlag() and hands the result to the callback through Post. The lambda
 * captures copies of the members and the result, so the callback gets values rather than
 * references into the thread object.
 */
#include "FacebookWorkers.h"

#include <QElapsedTimer>

namespace {

// The progress bar moves smoothly enough at this pace, and the main thread is not flooded.
constexpr qint64 ProgressReportIntervalMs = 50;

}  // namespace

TFacebookGraphThread::TFacebookGraphThread(QObject* context, const QString& userAgent,
                                           const TFacebookAccount& account, const QString& path,
                                           const HttpForm& extraFields, const QString& accessToken,
                                           Callback callback)
    : ServiceRequestThread(context, userAgent),
      m_account(account),
      m_path(path),
      m_extraFields(extraFields),
      m_accessToken(accessToken),
      m_callback(std::move(callback)) {}

void TFacebookGraphThread::run() {
    HttpRequest request = GraphPostRequest(m_path, m_extraFields, m_accessToken, UserAgent());
    request.stopFlag = StopFlag();
    const FacebookAnswer answer = ReadFacebookAnswer(HttpClient::Perform(request));
    // Without a callback nothing is posted. A stopped request still posts its decoded answer,
    // since there is no Stopping() check here.
    if (m_callback)
        Post([callback = m_callback, decoded = answer.decoded, account = m_account] {
            callback(decoded, account);
        });
}

TFacebookPhotoLikeThread::TFacebookPhotoLikeThread(QObject* context, const QString& userAgent,
                                                   const QString& accessToken,
                                                   const QString& objectId, bool like,
                                                   const QString& sourceKey, Reverted reverted)
    : ServiceRequestThread(context, userAgent),
      m_accessToken(accessToken),
      m_objectId(objectId),
      m_like(like),
      m_sourceKey(sourceKey),
      m_reverted(std::move(reverted)) {}

void TFacebookPhotoLikeThread::run() {
    // LikePhoto gives 0 after a transport failure, which counts as "not taken".
    const int status = LikePhoto(m_objectId, m_accessToken, m_like, UserAgent(), StopFlag());
    // No revert after a 200, while stopping (so a cancelled like keeps the shown state), or
    // without a callback. For example, like true with status 403 posts reverted(objectId, source,
    // false).
    if (status == 200 || Stopping() || !m_reverted) return;
    Post([reverted = m_reverted, objectId = m_objectId, source = m_sourceKey, like = m_like] {
        reverted(objectId, source, !like);
    });
}

TFacebookAlbumsThread::TFacebookAlbumsThread(QObject* context, const QString& userAgent,
                                             const TFacebookAccount& account, Callback callback)
    : ServiceRequestThread(context, userAgent),
      m_account(account),
      m_callback(std::move(callback)) {}

void TFacebookAlbumsThread::run() {
    const QList<qint64> owners{m_account.uid};
    const FacebookAnswer answer =
        FqlMultiQueryAnswer(AlbumsQuery(owners, false), m_account.access_token, UserAgent(),
                            DefaultReadTimeoutMs, StopFlag());
    // A stopped request never calls the callback.
    if (Stopping()) return;
    TFacebookAlbums albums;
    QString problem;
    // Albums found take precedence: problem stays empty whenever the owner's element was read.
    const OwnerAlbums found = AlbumsOfAnswer(answer.tree, owners, false);
    if (!found.isEmpty()) {
        albums = found.first().second;
    } else if (!answer.decoded.ok) {
        problem = answer.decoded.message.isEmpty() ? FacebookRefusal(answer.decoded)
                                                   : answer.decoded.message;
    } else {
        // Otherwise the transport's error text is used, or "HTTP 503" style text when the request
        // itself succeeded.
        problem = answer.response.Failed() ? answer.response.errorText
                                           : QStringLiteral("HTTP %1").arg(answer.response.status);
    }
    Post([callback = m_callback, account = m_account, albums, problem] {
        callback(account, albums, problem);
    });
}

TFacebookCreateAlbumThread::TFacebookCreateAlbumThread(QObject* context, const QString& userAgent,
                                                       const QString& accessToken,
                                                       const QString& name, const QString& message,
                                                       Callback callback)
    : ServiceRequestThread(context, userAgent),
      m_accessToken(accessToken),
      m_name(name),
      m_message(message),
      m_callback(std::move(callback)) {}

void TFacebookCreateAlbumThread::run() {
    const FacebookPostOutcome outcome =
        CreateFacebookAlbum(m_accessToken, m_name, m_message, UserAgent(), StopFlag());
    // The outcome is posted in every case, a cancel included (Kind::Cancelled).
    Post([callback = m_callback, outcome] { callback(outcome); });
}

TFacebookPostPhotoThread::TFacebookPostPhotoThread(QObject* context, const QString& userAgent,
                                                   Upload upload, Progress progress,
                                                   Callback callback)
    : ServiceRequestThread(context, userAgent),
      m_upload(std::move(upload)),
      m_progress(std::move(progress)),
      m_callback(std::move(callback)) {}

void TFacebookPostPhotoThread::run() {
    QElapsedTimer sinceReport;
    sinceReport.start();
    // Capturing this and sinceReport by reference holds because UploadFacebookPhoto returns before
    // run() does. A report is dropped when fewer than 50 ms have passed since the last one, unless
    // sent has reached total, so the final report always goes. With calls at 10, 30 and 55 ms,
    // only the one at 55 ms is posted, and the timer restarts then.
    const HttpClient::UploadProgress progress = [this, &sinceReport](qint64 sent, qint64 total) {
        if (!m_progress || (sent < total && sinceReport.elapsed() < ProgressReportIntervalMs))
            return;
        sinceReport.restart();
        Post([report = m_progress, sent, total] { report(sent, total); });
    };
    const FacebookPostOutcome outcome =
        UploadFacebookPhoto(m_upload.filePath, m_upload.accessToken, m_upload.message,
                            m_upload.albumId, UserAgent(), StopFlag(), progress);
    Post([callback = m_callback, outcome] { callback(outcome); });
}
