/*
 * Runs each service's sign-in window as a separate process of this same program, started with
 * "--sign-in-window" and the service's name. The processes are kept in m_windows under their
 * service. Standard output is read line by line, and each "added ID" line becomes an accountAdded
 * signal. When a process finishes or fails to start, its entry is erased and the QProcess is
 * deleted later. The destructor disconnects each window, asks it to end and kills it if needed. A
 * window ending that way emits nothing more.
 */
#include "SignInProcesses.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// The bound applies to each wait on its own, so one window can hold the destructor for up to twice
// this long.
constexpr int EndBoundMs = 3000;
// A window tells no more than an account per line; a longer line is no answer of the window.
constexpr qint64 AnswerLineBytes = 256;

// The name given here is the argument the child process receives after "--sign-in-window".
QString NameOf(SignInService service) {
    switch (service) {
        case SignInService::Facebook:
            return QStringLiteral("facebook");
        case SignInService::Instagram:
            return QStringLiteral("instagram");
        case SignInService::Twitter:
            return QStringLiteral("twitter");
    }
    return {};
}

}  // namespace

SignInProcesses::SignInProcesses(QObject* parent) : QObject(parent) {}

SignInProcesses::~SignInProcesses() {
    for (auto& [service, window] : m_windows) {
        // Disconnecting first keeps the finished handler from erasing entries from m_windows while
        // this loop walks it.
        window->disconnect(this);
        window->terminate();
        // Terminate asks the process to end; kill follows only if it has not ended within the
        // bound, and the second wait then gives the kill time to take effect.
        if (!window->waitForFinished(EndBoundMs)) window->kill();
        window->waitForFinished(EndBoundMs);
    }
}

bool SignInProcesses::IsOpen(SignInService service) const {
    const auto found = m_windows.find(service);
    // An entry whose process is no longer running counts as closed, so Open can replace it.
    return found != m_windows.end() && found->second->state() != QProcess::NotRunning;
}

void SignInProcesses::Open(SignInService service) {
    if (IsOpen(service)) return;
    auto* window = new QProcess(this);
    window->setProgram(QCoreApplication::applicationFilePath());
    window->setArguments({QStringLiteral("--sign-in-window"), NameOf(service)});
    // The child's standard error goes straight to this process's standard error, so only its
    // standard output is read for answers.
    window->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(window, &QProcess::readyReadStandardOutput, this,
            [this, service] { ReadAnswers(service); });
    connect(window, &QProcess::finished, this, [this, service, window] {
        // The remaining lines are read before the entry is erased, because ReadAnswers finds the
        // process through m_windows.
        ReadAnswers(service);
        m_windows.erase(service);
        window->deleteLater();
    });
    connect(window, &QProcess::errorOccurred, this,
            [this, service, window](QProcess::ProcessError e) {
                // Any other error is ignored here; a crash still ends in finished, which cleans up
                // the entry.
                if (e != QProcess::FailedToStart) return;
                qWarning("the sign-in window could not be started: %s",
                         qUtf8Printable(window->errorString()));
                m_windows.erase(service);
                window->deleteLater();
            });
    // The entry is stored before start, so a signal raised during start finds the process in the
    // map.
    m_windows[service] = window;
    window->start();
}

void SignInProcesses::ReadAnswers(SignInService service) {
    const auto found = m_windows.find(service);
    if (found == m_windows.end()) return;
    QProcess* window = found->second;
    while (window->canReadLine()) {
        const QByteArray line = window->readLine(AnswerLineBytes).trimmed();
        // The line "added 12345" emits accountAdded with "12345"; any other line is dropped.
        if (line.startsWith("added ")) emit accountAdded(service, QString::fromUtf8(line.mid(6)));
    }
    // A line without its end beyond any answer's length is dropped.
    if (!window->canReadLine() && window->bytesAvailable() > AnswerLineBytes) window->readAll();
}
