#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace platform {

struct HtmlNode {
    bool isText = false;
    QString name;  // the tag's name in lower case; empty for a text node
    QString text;  // a text node's text, entities decoded; empty for a tag
};

struct HtmlParseResult {
    QStringList imageSources;             // "src" of every img tag in document order
    QStringList linkTargets;              // "href" of every a tag in document order
    QList<HtmlNode> nodes;                // every tag and text node in document order
    QList<QMap<QString, QString>> metas;  // each meta tag's attributes, names in lower case
};

// Parses HTML as browsers do, tolerating any markup: what cannot be read is skipped, so every
// text gives a result. A tag without the attribute gives an empty entry in imageSources or
// linkTargets, so the lists count the tags. Script and style contents and comments are no text
// nodes. Nothing is fetched.
class HtmlParser {
public:
    enum class Mode { AllContent, TagsOnly };  // TagsOnly leaves text nodes out

    static HtmlParseResult Parse(const QString& html, Mode mode = Mode::AllContent);
};

}  // namespace platform
