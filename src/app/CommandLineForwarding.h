#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// A second start hands its arguments to the running instance in one copy-data message tagged
// with this marker. The buffer holds every argument as UTF-16 text with a NUL after it, and one
// more NUL after the last (an empty string ends the list).
constexpr quint32 ForwardingMagic = 0xDE1F1DAB;

QByteArray BuildForwardBuffer(const QStringList& arguments);
// None for a buffer that is not such a list: odd length, or no empty string ending it.
std::optional<QStringList> ParseForwardBuffer(const QByteArray& buffer);

// Sends the arguments to the instance that holds the client window class; true when it
// answered 1. Waits at most a second to reach it; then at most a few seconds for the answer,
// except when an argument is "/C", whose answer comes when the settings window it opened closes
// (or the receiver ends).
bool ForwardCommandLine(const QString& targetClass, const QStringList& arguments);
