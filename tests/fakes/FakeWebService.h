#pragma once

#include "FakeExchange.h"
#include "FakeServiceState.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QThread;

// A web service for tests on 127.0.0.1, on a free port, served by a thread of its own so that
// a test can make blocking requests to it. Each path answers as scripted with answer(), other
// paths with 404; every request is logged. The TLS variant serves a certificate for 127.0.0.1
// signed by a throw-away authority that clients trust only through authorityFile().
class FakeWebService {
public:
    enum class Security { Plain, Tls };

    explicit FakeWebService(Security security = Security::Plain);
    ~FakeWebService();
    FakeWebService(const FakeWebService&) = delete;
    FakeWebService& operator=(const FakeWebService&) = delete;

    // path without the query; later requests to it get the response.
    void Answer(const QString& path, const FakeResponse& response);
    // path without the query; later requests to it are answered by the responder (on the
    // service's thread), unless Answer scripted the path.
    void Respond(const QString& path, FakeServiceState::Responder responder);
    // Every later request goes through check first, on the service's thread.
    void Check(FakeServiceState::RequestCheck check);
    // "http://127.0.0.1:<port>" or "https://..." followed by pathAndQuery.
    QString Address(const QString& pathAndQuery) const;
    // PEM file of the authority that signed the TLS variant's certificate.
    QString AuthorityFile() const;
    QList<FakeRequest> Requests() const { return m_state.Log(); }
    // The most requests answered at the same time so far.
    int MostExchangesAtOnce() const { return m_state.MostExchangesAtOnce(); }

private:
    FakeServiceState m_state;
    Security m_security;
    QTemporaryDir m_folder;
    quint16 m_port = 0;
    std::unique_ptr<QThread> m_thread;
};
