#pragma once

#include "UpdateFiles.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <memory>

// A small updater: asks the product's data server whether a newer version exists and fetches
// the one file it takes from an update, the address list. Its events come on the main thread in
// this order: hostUnreachable, noInfoFile or noUpdateAvailable, which end the check; otherwise
// beginUpgrade, after which it waits for ContinueUpgrade. On Yes it walks the update's files:
// every file but an address list on the data server (IsAddressListOf) is refused unrequested;
// the first list gets fileStart and, once fetched, fileDone; no file after it is requested. Then
// endUpgrade ends the check.
class ProductUpdater : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QUrl informationAddress;
        QUrl dataServer;
        QString currentVersion;
        QString userAgent;
    };

    explicit ProductUpdater(Setup setup, QObject* parent = nullptr);
    // Asks the request in progress to stop and waits for it (bounded by its time-out).
    ~ProductUpdater() override;

    // Starts a check without waiting for it; false, and nothing new, while one runs.
    bool Start();
    bool Running() const { return m_state != State::Idle; }
    // The answer to beginUpgrade: Yes goes on with the files, No ends the check quietly.
    void ContinueUpgrade(bool yes);

signals:
    void hostUnreachable();
    void noInfoFile();
    void noUpdateAvailable();
    void beginUpgrade(const QString& message);
    void fileStart(const QUrl& address);
    void fileDone(const QUrl& address, const QByteArray& contents);
    void endUpgrade();

private:
    enum class State { Idle, FetchingInformation, Asking, FetchingList };
    using AnswerHandler = void (ProductUpdater::*)(const QUrl&, const UpdateFileAnswer&);

    void Fetch(const QUrl& address, AnswerHandler handler);
    void InformationFetched(const QUrl& address, const UpdateFileAnswer& answer);
    void ListFetched(const QUrl& address, const UpdateFileAnswer& answer);
    void End();
    void JoinWorker();

    const Setup m_setup;
    State m_state = State::Idle;
    QStringList m_files;  // of the update being asked about
    std::atomic<bool> m_stop{false};
    std::unique_ptr<QThread> m_worker;
};
