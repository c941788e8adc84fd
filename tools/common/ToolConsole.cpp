#include "ToolConsole.h"

#include <cstdio>

namespace {

QString& toolName() {
    static QString name;
    return name;
}

void write(std::FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

QString errorLine(const QString& message) {
    return toolName() + QStringLiteral(": ") + message + u'\n';
}

}  // namespace

void SetToolName(const QString& name) {
    toolName() = name;
}

void PrintOut(const QString& text) {
    write(stdout, text.toUtf8());
}

void PrintOutBytes(const QByteArray& bytes) {
    write(stdout, bytes);
}

void PrintError(const QString& message) {
    write(stderr, errorLine(message).toUtf8());
}

int Fail(const QString& message) {
    PrintError(message);
    return ExitFailure;
}

int BadArguments(const QString& problem, const QString& usage, UsageGap gap) {
    const QString gapText = gap == UsageGap::BlankLine ? QStringLiteral("\n") : QString();
    write(stderr, (errorLine(problem) + gapText + usage).toUtf8());
    return ExitBadArguments;
}
