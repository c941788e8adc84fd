/*
 * Turns parsed description markup into the feed sources' display text and attribute value lists;
 * both functions keep the input order.
 */
#include "FeedMarkup.h"

QString JoinedTexts(const platform::HtmlParseResult& parsed) {
    QStringList lines;
    for (const platform::HtmlNode& node : parsed.nodes) {
        if (!node.isText) continue;
        const QString line = node.text.trimmed();
        if (!line.isEmpty()) lines << line;
    }
    return lines.join(QStringLiteral("\r\n"));
}

QStringList DistinctValues(const QStringList& values) {
    QStringList distinct;
    for (const QString& value : values)
        if (!value.trimmed().isEmpty() && !distinct.contains(value)) distinct << value;
    return distinct;
}
