// Arbitrary bytes as a language file, then the lookups every caption goes through.
#include "TLanguageTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TLanguageTable table;
    table.SetApplicationTitle(QStringLiteral("Tilevista"));
    table.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    // Keys a file is likely to hold, one empty; placeholders whose values carry escapes and
    // other placeholders' names.
    const QStringList placeholders = {QStringLiteral("<#path>=/tmp/%25%0A<#name>"),
                                      QStringLiteral("<#name>=%0D<#application.title>="),
                                      QStringLiteral("=ignored"), QStringLiteral("no separator")};
    for (const QString& key :
         {QStringLiteral("TFormDesktop.self.Caption"),
          QStringLiteral("tdm.messages.settingsstorerecovered"), QString(), QStringLiteral(" =")})
        table.Translate(key, placeholders, QStringLiteral("<#path>%25"));
    return 0;
}
