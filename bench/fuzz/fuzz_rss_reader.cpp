// libFuzzer target of the feed reader: any bytes are refused or read into channels and items,
// whatever the feed's format (RSS, RDF, Atom), and every description read goes through the HTML
// parser as the feed sources do. The first byte picks the HTTP charset and whether the feed has
// an address of its own, so the encoding and address paths are fuzzed too.
#include "xml/HtmlParser.h"
#include "xml/RssReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const QByteArray charsets[] = {"", "iso-8859-1", "windows-1251", "utf-16"};
    const QByteArray charset = charsets[data[0] % 4];
    const QString address = (data[0] & 4) ? QStringLiteral("http://fuzz.example/a/feed.xml")
                                          : QString();
    platform::RssReader reader;
    const bool loaded = reader.Load(
        QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)), address, charset);
    // A refusal always says why, and leaves nothing half read.
    if (!loaded && (reader.Error().isEmpty() || !reader.Channels().isEmpty())) abort();
    qsizetype items = 0;
    for (const platform::RssChannel& channel : reader.Channels())
        for (const platform::RssItem& item : channel.items) {
            (void)platform::HtmlParser::Parse(item.description);
            ++items;
        }
    // A repaired document is kept only for whole items it held.
    if (loaded && reader.Repaired() && items == 0) abort();
    return 0;
}
