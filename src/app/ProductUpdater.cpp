/*
 * Runs an update check as a small state machine: Idle, FetchingInformation, Asking, FetchingList,
 * and back to Idle through End. Each download runs FetchUpdateFile on its own low-priority
 * QThread, and the worker watches m_stop. The worker posts its answer to the object's thread with
 * a queued call, which then runs the handler named by a member-function pointer. At most one
 * worker object is kept, and the one before is joined before a new one is made.
 */
#include "ProductUpdater.h"

#include "UpdateInformation.h"

ProductUpdater::ProductUpdater(Setup setup, QObject* parent)
    : QObject(parent), m_setup(std::move(setup)) {}

ProductUpdater::~ProductUpdater() {
    // The stop flag is set before the join, so a request in progress can give up rather than run
    // to its end.
    m_stop = true;
    JoinWorker();
}

bool ProductUpdater::Start() {
    if (Running()) return false;
    m_state = State::FetchingInformation;
    Fetch(m_setup.informationAddress, &ProductUpdater::InformationFetched);
    return true;
}

void ProductUpdater::JoinWorker() {
    if (m_worker) m_worker->wait();
    m_worker.reset();
}

void ProductUpdater::Fetch(const QUrl& address, AnswerHandler handler) {
    // The worker before has handed its answer over already and is about to end.
    JoinWorker();
    // Address, handler and user agent are captured by value, and the answer is copied into the
    // queued call, so the worker shares no data with the main thread but the atomic flag.
    m_worker.reset(QThread::create([this, address, handler, userAgent = m_setup.userAgent] {
        const UpdateFileAnswer answer = FetchUpdateFile(address, userAgent, &m_stop);
        QMetaObject::invokeMethod(
            this, [this, address, handler, answer] { (this->*handler)(address, answer); },
            Qt::QueuedConnection);
    }));
    m_worker->start(QThread::LowPriority);
}

void ProductUpdater::InformationFetched(const QUrl&, const UpdateFileAnswer& answer) {
    // An unreachable host is told apart from every other failure, which all end as noInfoFile.
    if (answer.failure == UpdateFileFailure::Unreachable) {
        End();
        emit hostUnreachable();
        return;
    }
    const std::optional<UpdateInformation> information = answer.failure == UpdateFileFailure::None
                                                             ? ParseUpdateInformation(answer.body)
                                                             : std::nullopt;
    if (!information) {
        End();
        emit noInfoFile();
        return;
    }
    // Only a strictly newer version goes on; an equal or older one ends the check.
    if (CompareVersions(information->version, m_setup.currentVersion) <= 0) {
        End();
        emit noUpdateAvailable();
        return;
    }
    m_state = State::Asking;
    m_files = information->files;
    emit beginUpgrade(information->message);
}

void ProductUpdater::ContinueUpgrade(bool yes) {
    // Any answer outside the Asking state is ignored, so a repeated or late answer starts nothing.
    if (m_state != State::Asking) return;
    if (!yes) return End();
    // For files [a, b, c] where only b and c are address lists on the data server, a is skipped, b
    // is fetched, and c is never requested.
    for (const QString& file : std::as_const(m_files)) {
        const QUrl address(file, QUrl::StrictMode);
        if (!IsAddressListOf(address, m_setup.dataServer)) continue;
        m_state = State::FetchingList;
        emit fileStart(address);
        Fetch(address, &ProductUpdater::ListFetched);
        return;
    }
    End();
    emit endUpgrade();
}

void ProductUpdater::ListFetched(const QUrl& address, const UpdateFileAnswer& answer) {
    // The state is reset before the signals, so a receiver already sees Running() false and can
    // start a new check.
    End();
    if (answer.failure == UpdateFileFailure::None) emit fileDone(address, answer.body);
    emit endUpgrade();
}

void ProductUpdater::End() {
    m_state = State::Idle;
    m_files.clear();
}
