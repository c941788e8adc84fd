// libFuzzer target of the RSS reader: any bytes are refused or read into channels and items,
// and every description read goes through the HTML parser as the feed sources do.
#include "xml/HtmlParser.h"
#include "xml/RssReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::RssReader reader;
    const bool loaded =
        reader.Load(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    // A refusal always says why, and leaves nothing half read.
    if (!loaded && (reader.Error().isEmpty() || !reader.Channels().isEmpty())) abort();
    for (const platform::RssChannel& channel : reader.Channels())
        for (const platform::RssItem& item : channel.items)
            (void)platform::HtmlParser::Parse(item.description);
    return 0;
}
