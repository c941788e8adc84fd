// Arbitrary text as a settings export given to import, into a store in memory; what was
// imported must export and import again.
#include "SettingsDatabase.h"
#include "SettingsTextFormat.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::SettingsDatabase db(QStringLiteral(":memory:"));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        if (!ImportSettings(db, text).Ok()) return 0;
        const auto exported = ExportSettings(db, QString());
        platform::SettingsDatabase again(QStringLiteral(":memory:"));
        if (!exported || !ImportSettings(again, *exported).Ok()) __builtin_trap();
        if (ExportSettings(again, QString()) != exported) __builtin_trap();
    } catch (const platform::StoreError&) {
        // a key name the text form cannot carry: reported, not a crash
    }
    return 0;
}
