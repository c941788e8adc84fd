// libFuzzer target of the HTML parser in both modes. Every image and link tag is also a node,
// and tags-only mode finds the same tags as the full parse.
#include "xml/HtmlParser.h"

#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
qsizetype CountTags(const platform::HtmlParseResult& result, const QString& name) {
    return std::count_if(result.nodes.begin(), result.nodes.end(),
                         [&name](const platform::HtmlNode& node) { return node.name == name; });
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const platform::HtmlParseResult all = platform::HtmlParser::Parse(html);
    const platform::HtmlParseResult tags =
        platform::HtmlParser::Parse(html, platform::HtmlParser::Mode::TagsOnly);
    if (CountTags(all, "img") != all.imageSources.size()) abort();
    if (CountTags(all, "a") != all.linkTargets.size()) abort();
    if (CountTags(all, "meta") != all.metas.size()) abort();
    if (tags.imageSources != all.imageSources || tags.metas != all.metas) abort();
    return 0;
}
