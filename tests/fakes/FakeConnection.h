#pragma once

#include "FakeServiceState.h"

#include <QObject>

class QTcpSocket;

// One exchange on one accepted socket: reads an HTTP/1.1 request (headers and a Content-Length
// body), records it, answers as the script says and closes (an endless answer only when the
// client goes away). Deletes itself when the socket is closed, whichever side closes it.
class FakeConnection : public QObject {
public:
    FakeConnection(QTcpSocket* socket, FakeServiceState& state, QObject* parent);
    ~FakeConnection() override;

private:
    void ReadRequest();
    bool ReadHead(qsizetype headEnd);
    void Answer();
    void Send(const FakeResponse& response);
    void SendPieceAt(qsizetype offset);
    void SendMoreWithoutEnd();
    void EndExchange();

    QTcpSocket* m_socket;
    FakeServiceState& m_state;
    QByteArray m_received;
    qsizetype m_bodyStart = -1;
    qsizetype m_bodyLength = 0;
    FakeRequest m_request;
    FakeResponse m_response;
    bool m_exchangeRunning = false;
};
