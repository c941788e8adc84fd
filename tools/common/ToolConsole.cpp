/*
 * Sends the tools' output and error lines straight to the C standard streams as UTF-8, and turns
 * problems into exit statuses. Every error line begins with the name stored by SetToolName, so
 * main must call that before anything can fail.
 */
#include "ToolConsole.h"

#include <cstdio>

namespace {

QString& ToolName() {
    // A function-local static, so the name is empty until SetToolName sets it.
    static QString name;
    return name;
}

void Write(std::FILE* stream, const QByteArray& bytes) {
    // Writes the exact byte count, so text holding NUL characters is written whole.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

QString ErrorLine(const QString& message) {
    return ToolName() + QStringLiteral(": ") + message + u'\n';
}

}  // namespace

void SetToolName(const QString& name) {
    ToolName() = name;
}

void PrintOut(const QString& text) {
    Write(stdout, text.toUtf8());
}

void PrintOutBytes(const QByteArray& bytes) {
    Write(stdout, bytes);
}

void PrintError(const QString& message) {
    Write(stderr, ErrorLine(message).toUtf8());
}

int Fail(const QString& message) {
    PrintError(message);
    return ExitFailure;
}

int BadArguments(const QString& problem, const QString& usage, UsageGap gap) {
    const QString gapText = gap == UsageGap::BlankLine ? QStringLiteral("\n") : QString();
    Write(stderr, (ErrorLine(problem) + gapText + usage).toUtf8());
    return ExitBadArguments;
}
