#pragma once

#include <QByteArray>
#include <QString>

// The exit statuses of every tool.
constexpr int ExitDone = 0;
constexpr int ExitFailure = 1;  // what was asked for is absent or cannot be read or written
constexpr int ExitBadArguments = 2;

// The name that starts every error line of this process, such as "tilevista-cache"; main sets
// it first.
void SetToolName(const QString& name);

// Text goes out as UTF-8, byte for byte (a text may hold any character, NUL too).
void PrintOut(const QString& text);
// Text that is already encoded, such as JSON, as it is.
void PrintOutBytes(const QByteArray& bytes);
// "NAME: message" and a line end on standard error.
void PrintError(const QString& message);
// PrintError, then ExitFailure.
int Fail(const QString& message);

// Whether a blank line parts the problem from the usage text.
enum class UsageGap { None, BlankLine };
// The problem as an error line and the usage text on standard error, then ExitBadArguments.
int BadArguments(const QString& problem, const QString& usage, UsageGap gap);
