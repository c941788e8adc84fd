#pragma once

#include "xml/RssReader.h"

#include <QStringList>

// One line per item of every channel: its non-empty named texts, pictures and base, in a fixed
// order, so a table of cases can state what a feed reads as.
inline QStringList ItemLines(const QList<platform::RssChannel>& channels) {
    QStringList lines;
    for (const platform::RssChannel& channel : channels)
        for (const platform::RssItem& item : channel.items) {
            QStringList parts;
            const std::pair<const char*, QString> named[] = {
                {"title", item.title},
                {"link", item.link},
                {"description", item.description},
                {"author", item.author},
                {"category", item.category},
                {"pubDate", item.pubDate},
                {"pictures", item.pictures.join(QLatin1Char(' '))},
                {"base", item.base}};
            for (const auto& [name, text] : named)
                if (!text.isEmpty()) parts << QString(name) + "=" + text;
            lines << parts.join(" | ");
        }
    return lines;
}
