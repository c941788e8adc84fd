/*
 * Writes text to standard output or standard error as UTF-8, with error messages prefixed by the
 * tool name.
 */
#include "Console.h"

#include <cstdio>

namespace {

void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    // The byte count comes from the array, not from a terminator, so embedded NULs are written
    // too.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

}  // namespace

void PrintOut(const QString& text) {
    write(stdout, text);
}

void PrintError(const QString& message) {
    write(stderr, QStringLiteral("tilevista-settings: ") + message + u'\n');
}

void PrintErrorText(const QString& text) {
    write(stderr, text);
}
