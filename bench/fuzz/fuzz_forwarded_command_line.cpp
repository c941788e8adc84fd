// Arbitrary bytes as the buffer of a forwarded command line, as another process may send it.
#include "CommandLineForwarding.h"
#include "RunMode.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto arguments =
        ParseForwardBuffer(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (arguments) {
        for (const QString& argument : *arguments) SwitchOf(argument);
        // A list that parses is one that a sender can build again.
        if (ParseForwardBuffer(BuildForwardBuffer(*arguments)) != arguments) __builtin_trap();
    }
    return 0;
}
