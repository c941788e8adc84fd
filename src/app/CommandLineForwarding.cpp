/*
 * Carries a command line to an instance that is already running. The arguments are packed as a
 * little-endian UTF-16 buffer, sent over the instance channel, and read back by
 * ParseForwardBuffer.
 */
#include "CommandLineForwarding.h"

#include "InstanceChannel.h"
#include "RunMode.h"

#include <QtEndian>

namespace {
constexpr int ConnectTimeoutMs = 1000;
constexpr int AnswerTimeoutMs = 5000;
}  // namespace

QByteArray BuildForwardBuffer(const QStringList& arguments) {
    QByteArray buffer;
    auto append = [&buffer](char16_t unit) {
        char bytes[2];
        qToLittleEndian(quint16(unit), bytes);
        buffer.append(bytes, 2);
    };
    for (const QString& argument : arguments) {
        for (QChar c : argument) append(c.unicode());
        append(0);
    }
    // Each argument ends in a zero unit, and one extra zero ends the list. For example, ["/C"]
    // gives '/', 'C', 0, 0, which is eight bytes.
    append(0);
    return buffer;
}

std::optional<QStringList> ParseForwardBuffer(const QByteArray& buffer) {
    // An odd byte count cannot hold whole units. Bytes after the terminating zero are ignored, and
    // a buffer that runs out before that zero gives nullopt.
    if (buffer.size() % 2 != 0) return std::nullopt;
    QStringList arguments;
    QString current;
    for (qsizetype i = 0; i < buffer.size(); i += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(buffer.constData() + i);
        if (unit != 0) {
            current.append(QChar(unit));
        } else if (current.isEmpty()) {
            return arguments;  // the empty string ends the list
        } else {
            arguments << std::exchange(current, QString());
        }
    }
    return std::nullopt;
}

bool ForwardCommandLine(const QString& targetClass, const QStringList& arguments) {
    // With a /C switch no answer timeout is passed; otherwise the wait is AnswerTimeoutMs. Only an
    // answer of 1 counts as forwarded.
    const bool waitsForSettings = std::any_of(arguments.begin(), arguments.end(), [](auto& a) {
        return SwitchOf(a) == QLatin1String("/C");
    });
    const auto answer = platform::InstanceChannel::Send(
        targetClass, {ForwardingMagic, BuildForwardBuffer(arguments)}, ConnectTimeoutMs,
        waitsForSettings ? std::nullopt : std::optional<int>(AnswerTimeoutMs));
    return answer == 1u;
}
