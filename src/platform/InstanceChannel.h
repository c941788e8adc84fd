#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QLocalServer;
class QLocalSocket;

namespace platform {

// A message as the window-message copy-data record carries it: a 32-bit tag and a buffer.
struct CopyDataMessage {
    quint32 dwData = 0;
    QByteArray data;
};

// The class cannot be claimed because the runtime folder cannot hold its lock or socket.
struct ChannelFailure {
    QString folder;
    QString reason;
};

// Another live process of this user holds the class.
struct HeldElsewhere {};

// Stands in for a window class that other processes can find and send copy-data messages to:
// a per-user lock file says whether a live process holds the class, and a local socket of the
// same name carries the messages. On the wire a message is dwData and the buffer's length (both
// 32-bit little-endian) followed by the buffer; the answer is a 32-bit little-endian result.
// Both live in $XDG_RUNTIME_DIR as the session set it (created when missing, never replaced by
// another folder, which a second start would not look in), else in Qt's runtime location.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // Buffers above this size are refused with the answer 0.
    static constexpr quint32 MaxMessageBytes = 1 << 20;

    // Acts on a message and gives the answer, which the sender receives when the handler
    // returns; the handler may run a nested event loop (a modal window) meanwhile.
    using Handler = std::function<quint32(const CopyDataMessage&)>;

    using ClaimResult =
        std::variant<std::unique_ptr<InstanceChannel>, HeldElsewhere, ChannelFailure>;
    // Claims the class for this process. Needs no application object, so a start that ends at
    // once stays quick.
    static ClaimResult Claim(const QString& className);
    // Sends a message to the holder of the class and returns its answer; none when no holder
    // took the message within connectTimeoutMs, or it gave no answer within replyTimeoutMs (no
    // bound when that is absent; a holder that ends still ends the wait).
    static std::optional<quint32> Send(const QString& className, const CopyDataMessage& message,
                                       int connectTimeoutMs, std::optional<int> replyTimeoutMs);

    ~InstanceChannel() override;
    const QString& ClassName() const { return m_className; }

    // Opens the class to senders (once the application object exists); their messages wait
    // until a handler is set. A failure when the socket cannot be made.
    std::optional<ChannelFailure> Listen();
    // Starts answering messages, also those that waited since listen(). The handler runs on
    // this object's thread.
    void SetHandler(Handler handler);

private:
    InstanceChannel(const QString& className, std::unique_ptr<QLockFile> lock);
    void AcceptPending();
    void ReadFrom(QLocalSocket* socket);

    QString m_className;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    Handler m_handler;
};

}  // namespace platform
