/*
 * Serves one scripted HTTP exchange on an accepted socket. ReadRequest gathers bytes and ReadHead
 * parses the head, and once the whole body is in, Answer records the request and asks the shared
 * state for a response. After the response's delay, Send writes the head and then the body, either
 * in timed pieces or endlessly. ExchangeBegan and ExchangeEnded are paired through
 * m_exchangeRunning.
 */
#include "FakeConnection.h"

#include <QTcpSocket>
#include <QTimer>

#include <utility>

namespace {

// A head that still lacks its blank line past 64 KiB gets 400 instead of more waiting.
constexpr qsizetype LargestHead = 64 * 1024;
// An endless answer is topped up whenever less than this waits to be sent, so that the fake holds
// little of it in memory however fast the client reads.
constexpr qint64 EndlessBacklogBytes = 1024 * 1024;

QByteArray ReasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        default:
            return "Status";
    }
}

// The whole Authorization value must equal the expected one byte for byte.
bool Authorised(const FakeRequest& request, const FakeResponse& response) {
    const QByteArray expected =
        "Basic " + (response.user + QLatin1Char(':') + response.password).toUtf8().toBase64();
    return request.Header("Authorization") == expected;
}

}  // namespace

FakeConnection::FakeConnection(QTcpSocket* socket, FakeServiceState& state, QObject* parent)
    : QObject(parent), m_socket(socket), m_state(state) {
    socket->setParent(this);
    connect(socket, &QTcpSocket::readyRead, this, &FakeConnection::ReadRequest);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    // Bytes may have come with the handshake, before the signals were connected.
    if (socket->bytesAvailable() > 0) ReadRequest();
}

FakeConnection::~FakeConnection() {
    EndExchange();
}

void FakeConnection::ReadRequest() {
    m_received += m_socket->readAll();
    // m_bodyStart stays -1 until the head is parsed, so later reads only check whether the body is
    // complete.
    if (m_bodyStart < 0) {
        const qsizetype headEnd = m_received.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (m_received.size() > LargestHead) Send({.status = 400});
            return;
        }
        if (!ReadHead(headEnd)) return;
        m_bodyStart = headEnd + 4;
    }
    // Bytes past Content-Length are left out of the body. With no Content-Length the length is 0
    // and the answer starts as soon as the head ends.
    if (m_received.size() - m_bodyStart < m_bodyLength) return;
    // Stops further bytes from starting a second answer on this one-exchange connection.
    disconnect(m_socket, &QTcpSocket::readyRead, this, &FakeConnection::ReadRequest);
    m_request.body = m_received.mid(m_bodyStart, m_bodyLength);
    Answer();
}

// Fills the request's method, target and headers; answers by itself when it cannot.
bool FakeConnection::ReadHead(qsizetype headEnd) {
    const QList<QByteArray> lines = m_received.left(headEnd).split('\n');
    // Splitting on single spaces must give exactly three parts, for example GET /fql HTTP/1.1. A
    // doubled space makes an empty part and a 400.
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1.")) {
        Send({.status = 400});
        return false;
    }
    m_request.method = requestLine[0];
    m_request.target = requestLine[1];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // colon > 0 skips lines without a header name. The '\r' left by splitting on '\n' is
        // removed by trimmed().
        if (colon > 0)
            m_request.headers.append(
                {lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
    }
    if (!m_request.Header("Transfer-Encoding").isEmpty()) {
        Send({.status = 501});
        return false;
    }
    bool valid = true;
    const QByteArray length = m_request.Header("Content-Length");
    m_bodyLength = length.isEmpty() ? 0 : length.toLongLong(&valid);
    if (!valid || m_bodyLength < 0) {
        Send({.status = 400});
        return false;
    }
    return true;
}

void FakeConnection::Answer() {
    m_state.Record(m_request);
    m_state.ExchangeBegan();
    m_exchangeRunning = true;
    const qsizetype query = m_request.target.indexOf('?');
    const QByteArray path = query < 0 ? m_request.target : m_request.target.left(query);
    FakeResponse response = m_state.ResponseFor(QString::fromUtf8(path), m_request);
    // A check from the state replaces the scripted response, and an auth requirement in either
    // then applies on top.
    if (std::optional<FakeResponse> checked = m_state.Checked(m_request)) response = *checked;
    if (!response.user.isEmpty() && !Authorised(m_request, response))
        response = {.status = 401, .headers = {{"WWW-Authenticate", "Basic realm=\"fake\""}}};
    // With this connection as the timer's context, the delayed Send is dropped if the connection
    // is deleted first.
    QTimer::singleShot(response.delayMs, this, [this, response] { Send(response); });
}

void FakeConnection::Send(const FakeResponse& response) {
    m_response = response;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                      ReasonOf(response.status) + "\r\n";
    if (!response.endless)
        head += "Content-Length: " +
                QByteArray::number(response.declaredLength >= 0 ? response.declaredLength
                                                                : response.body.size()) +
                "\r\n";
    head += "Connection: close\r\n";
    for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
    m_socket->write(head + "\r\n");
    if (!response.endless) return SendPieceAt(0);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &FakeConnection::SendMoreWithoutEnd);
    SendMoreWithoutEnd();
}

void FakeConnection::SendMoreWithoutEnd() {
    // With an empty body the loop would never end, because writing nothing never raises
    // bytesToWrite.
    if (m_response.body.isEmpty()) return;
    while (m_socket->bytesToWrite() < EndlessBacklogBytes) m_socket->write(m_response.body);
}

void FakeConnection::SendPieceAt(qsizetype offset) {
    const QByteArray& body = m_response.body;
    const qsizetype size = m_response.pieceBytes > 0 ? m_response.pieceBytes : body.size();
    m_socket->write(body.mid(offset, size));
    const qsizetype next = offset + size;
    // The exchange ends before the socket closes, because closing leads to deleteLater.
    if (next >= body.size()) {
        EndExchange();
        m_socket->disconnectFromHost();
        return;
    }
    QTimer::singleShot(m_response.pieceIntervalMs, this, [this, next] { SendPieceAt(next); });
}

void FakeConnection::EndExchange() {
    // std::exchange makes ExchangeEnded run at most once per exchange, whether reached from the
    // last piece or from the destructor.
    if (std::exchange(m_exchangeRunning, false)) m_state.ExchangeEnded();
}
