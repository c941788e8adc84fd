/*
 * Runs an HTTP or HTTPS server on a thread of its own. The constructor writes the authority file
 * for the TLS variant and starts the thread. It then blocks until the thread reports the port it
 * listens on. Each accepted socket becomes a FakeConnection that shares m_state, the script and
 * log the public methods read and write. The destructor stops the thread's event loop, so the
 * server and its connections are destroyed on that thread.
 */
#include "FakeWebService.h"

#include "FakeConnection.h"
#include "TestCertificates.h"

#include <QEventLoop>
#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QThread>

#include <future>
#include <optional>
#include <stdexcept>

namespace {

// With no certificates, the server is plain TCP. VerifyNone means clients need no certificate of
// their own.
std::unique_ptr<QTcpServer> NewServer(const std::optional<TestCertificates>& certificates) {
    if (!certificates) return std::make_unique<QTcpServer>();
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(certificates->serverCertificate));
    configuration.setPrivateKey(QSslKey(certificates->serverKey, QSsl::Ec));
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(configuration);
    return server;
}

}  // namespace

FakeWebService::FakeWebService(Security security) : m_security(security) {
    std::optional<TestCertificates> certificates;
    if (security == Security::Tls) {
        certificates = TestCertificates::Make();
        // The authority is written before the thread starts, so a client can trust it as soon as
        // the constructor returns.
        QFile file(AuthorityFile());
        if (!file.open(QIODevice::WriteOnly) || file.write(certificates->authorityCertificate) !=
                                                    certificates->authorityCertificate.size())
            throw std::runtime_error("fake web service: cannot write the authority file");
    }
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    // Everything the service does happens on its thread; the objects live and die there.
    m_thread.reset(QThread::create([this, certificates, &listening] {
        const std::unique_ptr<QTcpServer> server = NewServer(certificates);
        QTcpServer* accepting = server.get();
        QObject::connect(accepting, &QTcpServer::pendingConnectionAvailable, accepting,
                         [this, accepting] {
                             while (QTcpSocket* socket = accepting->nextPendingConnection())
                                 new FakeConnection(socket, m_state, accepting);
                         });
        // Port 0 asks the system for a free port; the real port is then read back. A failed listen
        // reports 0 and skips the event loop.
        const bool ok = accepting->listen(QHostAddress::LocalHost, 0);
        listening.set_value(ok ? accepting->serverPort() : 0);
        if (ok) QEventLoop().exec();
    }));
    m_thread->start();
    m_port = port.get();
    if (m_port == 0) {
        // The thread ends on its own after a failed listen, so waiting before throwing does not
        // block for long.
        m_thread->wait();
        throw std::runtime_error("fake web service: cannot listen on 127.0.0.1");
    }
}

FakeWebService::~FakeWebService() {
    // quit ends the thread's event loop, which lets the thread function return.
    m_thread->quit();
    m_thread->wait();
}

void FakeWebService::Answer(const QString& path, const FakeResponse& response) {
    m_state.SetResponse(path, response);
}

void FakeWebService::Respond(const QString& path, FakeServiceState::Responder responder) {
    m_state.SetResponder(path, std::move(responder));
}

void FakeWebService::Check(FakeServiceState::RequestCheck check) {
    m_state.SetCheck(std::move(check));
}

QString FakeWebService::Address(const QString& pathAndQuery) const {
    const QString scheme =
        m_security == Security::Tls ? QStringLiteral("https") : QStringLiteral("http");
    return scheme + QStringLiteral("://127.0.0.1:") + QString::number(m_port) + pathAndQuery;
}

QString FakeWebService::AuthorityFile() const {
    return m_folder.filePath(QStringLiteral("authority.pem"));
}
