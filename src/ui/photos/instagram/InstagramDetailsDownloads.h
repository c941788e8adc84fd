#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QThread>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>

// The details window's own picture downloads, into the Instagram images folder under the MD5
// names the rest of the program reads. Every 500 ms (and after each finished download) free
// workers take the next picture by kind, in the order of the enum: a pending larger photo first,
// then the author's picture, the author's photos, likers' and commenters' pictures, anything
// else. A picture already cached or queued is not queued again. Main thread only; the transfers
// run on threads of their own, bounded by the picture download's limits, and Stop aborts them.
class InstagramDetailsDownloads : public QObject {
    Q_OBJECT
public:
    enum class Kind { LargerPhoto, AuthorPicture, AuthorPhotos, Likers, Commenters, Other };

    InstagramDetailsDownloads(const QString& imagesFolder, const QString& userAgent,
                              int workerCount, QObject* parent = nullptr);
    ~InstagramDetailsDownloads() override;

    // False when the picture is cached, waits or is being fetched already.
    bool Queue(const QString& address, Kind kind);
    int Waiting() const;
    // Aborts the running transfers and waits for them (bounded); nothing is handed out after.
    void Stop();

signals:
    // The picture of the address is in the folder now.
    void downloaded(const QString& address);

private:
    void Dispatch();
    void Finished(QThread* worker, const QString& address, bool stored);

    const QString m_folder;
    const QString m_userAgent;
    const int m_workerCount;
    std::array<QList<QString>, 6> m_waiting;  // by kind
    QList<QString> m_running;
    QList<QThread*> m_workers;
    QTimer m_timerCheckiGDownloadImageThreads;
    std::shared_ptr<std::atomic<bool>> m_stop = std::make_shared<std::atomic<bool>>(false);
};
