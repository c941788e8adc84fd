/*
 * Claim creates the runtime folder when it is missing and takes a per-user lock without waiting,
 * so at most one process gets an InstanceChannel for a class name. Listen then opens a local
 * socket beside the lock, and SetHandler sets the handler, listens and takes the connections that
 * waited. Each connection carries one message: ReadFrom waits for the 8-byte header and the whole
 * buffer, calls the handler and writes back 4 bytes. Send is the other side: it retries the
 * connect until its deadline, then waits for those 4 bytes.
 */
#include "InstanceChannel.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <QtEndian>

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// The 32-bit dwData followed by the 32-bit buffer length.
constexpr int HeaderBytes = 8;
// How long a connection may take to deliver its message before it is aborted.
constexpr int PartialMessageTimeoutMs = 5000;

QString RuntimeFolder() {
    const QString session = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return session.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                             : session;
}

QString ChannelBase(const QString& className) {
    return RuntimeFolder() + QStringLiteral("/tilevista-") + className;
}

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString SocketPath(const QString& className) {
    return ChannelBase(className) + QStringLiteral(".sock");
}

QByteArray EncodeAnswer(quint32 answer) {
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(answer, bytes.data());
    return bytes;
}

}  // namespace

InstanceChannel::ClaimResult InstanceChannel::Claim(const QString& className) {
    const QString folder = RuntimeFolder();
    if (folder.isEmpty()) return ChannelFailure{folder, QStringLiteral("there is none")};
    // Only a missing folder is created, with mode 0700; a folder that is already there keeps its
    // mode.
    if (!QFileInfo(folder).isDir() && ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)
        return ChannelFailure{folder, SystemError(errno)};
    auto lock = std::make_unique<QLockFile>(ChannelBase(className) + QStringLiteral(".lock"));
    // A held lock never goes stale by age; only a lock whose process has ended does.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return std::unique_ptr<InstanceChannel>(new InstanceChannel(className, std::move(lock)));
    // Only this error means another process holds the lock; any other error is blamed on the
    // folder or the lock file.
    if (lock->error() == QLockFile::LockFailedError) return HeldElsewhere{};
    // When the folder allows writing and entering, the lock file itself is at fault; otherwise
    // errno from access gives the reason.
    const bool writable = ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
    return ChannelFailure{
        folder, writable ? QStringLiteral("the lock file cannot be written") : SystemError(errno)};
}

InstanceChannel::InstanceChannel(const QString& className, std::unique_ptr<QLockFile> lock)
    : m_className(className), m_lock(std::move(lock)) {}

InstanceChannel::~InstanceChannel() {
    // Without a successful Listen there is no socket of this process to remove.
    if (!m_server) return;
    m_server->close();
    QLocalServer::removeServer(SocketPath(m_className));
}

std::optional<ChannelFailure> InstanceChannel::Listen() {
    // A second call does nothing and reports no failure.
    if (m_server) return std::nullopt;
    m_server = new QLocalServer(this);
    const QString path = SocketPath(m_className);
    QLocalServer::removeServer(path);  // left by a process that died; we hold the lock now
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) return ChannelFailure{RuntimeFolder(), m_server->errorString()};
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::AcceptPending);
    return std::nullopt;
}

void InstanceChannel::SetHandler(Handler handler) {
    m_handler = std::move(handler);
    // Listen is also called here, so a handler set before Listen still opens the socket.
    Listen();
    AcceptPending();
}

void InstanceChannel::AcceptPending() {
    if (!m_handler || !m_server) return;  // connections wait until a handler exists
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The timer is a child of the socket and goes with it; ReadFrom finds it again by its
        // object name.
        auto* partialTimeout = new QTimer(socket);
        partialTimeout->setObjectName(QStringLiteral("partialTimeout"));
        partialTimeout->setSingleShot(true);
        connect(partialTimeout, &QTimer::timeout, socket, &QLocalSocket::abort);
        partialTimeout->start(PartialMessageTimeoutMs);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
        // Bytes that arrived before readyRead was connected would otherwise raise no signal.
        if (socket->bytesAvailable() > 0) ReadFrom(socket);
    }
}

void InstanceChannel::ReadFrom(QLocalSocket* socket) {
    // One message per connection; with fewer than 8 bytes there, the next readyRead tries again.
    if (socket->property("answered").toBool() || socket->bytesAvailable() < HeaderBytes) return;
    // Peeking leaves the header in place until the whole message is there: a length of 10 waits
    // for 18 bytes.
    const QByteArray header = socket->peek(HeaderBytes);
    CopyDataMessage message;
    message.dwData = qFromLittleEndian<quint32>(header.constData());
    const quint32 size = qFromLittleEndian<quint32>(header.constData() + 4);
    // A buffer over MaxMessageBytes is never read: the handler is skipped and the answer stays 0.
    if (size <= MaxMessageBytes) {
        if (socket->bytesAvailable() < HeaderBytes + qint64(size)) return;
        socket->read(HeaderBytes);
        message.data = socket->read(size);
    }
    // Marked before the handler runs, so a readyRead during a nested event loop does not handle
    // the message twice.
    socket->setProperty("answered", true);
    auto* partialTimeout = socket->findChild<QTimer*>(QStringLiteral("partialTimeout"));
    if (partialTimeout) partialTimeout->stop();

    // A disconnect during the handler's nested loop lets deleteLater remove the socket; the guard
    // turns null then.
    QPointer<QLocalSocket> guard(socket);
    quint32 answer = 0;
    if (size <= MaxMessageBytes) answer = m_handler(message);  // may run a nested event loop
    if (!guard) return;                                        // the sender gave up meanwhile
    socket->write(EncodeAnswer(answer));
    socket->flush();
    if (size > MaxMessageBytes) {
        // The sender may still be writing the rest. Closing on bytes unread would reset the
        // connection, and the sender could lose its answer: the rest is read and dropped until
        // the sender goes, for no longer than a partial message may take.
        socket->readAll();
        connect(socket, &QLocalSocket::readyRead, socket, [socket] { socket->readAll(); });
        if (partialTimeout) partialTimeout->start(PartialMessageTimeoutMs);
        return;
    }
    socket->disconnectFromServer();
}

std::optional<quint32> InstanceChannel::Send(const QString& className,
                                             const CopyDataMessage& message, int connectTimeoutMs,
                                             std::optional<int> replyTimeoutMs) {
    QLocalSocket socket;
    const QString path = SocketPath(className);
    // One deadline covers every connect attempt.
    QDeadlineTimer connectDeadline(connectTimeoutMs);
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(int(connectDeadline.remainingTime()))) break;
        if (connectDeadline.hasExpired()) return std::nullopt;
        QThread::msleep(20);  // the holder may not be listening yet
    }

    QByteArray packet(HeaderBytes, Qt::Uninitialized);
    qToLittleEndian(message.dwData, packet.data());
    qToLittleEndian(quint32(message.data.size()), packet.data() + 4);
    packet += message.data;
    socket.write(packet);

    QDeadlineTimer replyDeadline =
        replyTimeoutMs ? QDeadlineTimer(*replyTimeoutMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    while (socket.bytesAvailable() < 4) {
        if (replyDeadline.hasExpired()) return std::nullopt;
        const int wait = replyDeadline.isForever() ? -1 : int(replyDeadline.remainingTime());
        // A wait that ends with the socket still connected goes round again; a holder that has
        // gone ends it with none.
        if (!socket.waitForReadyRead(wait) && socket.bytesAvailable() < 4) {
            if (socket.state() != QLocalSocket::ConnectedState) return std::nullopt;
        }
    }
    const QByteArray answer = socket.read(4);
    return qFromLittleEndian<quint32>(answer.constData());
}

}  // namespace platform
