/*
 * Builds the tag query, sends it through InstagramGet and reads the answer's "data" into rows.
 * Failure and an empty result get separate outcomes.
 */
#include "InstagramTagSearch.h"

#include "JsonValues.h"
#include "WebText.h"

QString InstagramTagQuery(const QString& typed) {
    return QStringLiteral("q=") + UrlEncode(typed.trimmed());
}

InstagramTagSearch InstagramTagsOf(const InstagramAnswer& answer) {
    // A failed answer keeps the default outcome, Failed, with no rows.
    if (!answer.success) return {};
    InstagramTagSearch search{.outcome = InstagramTagSearch::Outcome::NoResults, .rows = {}};
    const nlohmann::json* data = JsonMember(answer.tree, "data");
    if (!data || !data->is_array()) return search;
    for (const nlohmann::json& element : *data) {
        const nlohmann::json* name = JsonMember(element, "name");
        const nlohmann::json* count = JsonMember(element, "media_count");
        // An element missing either member is skipped rather than given empty fields; if every
        // element is skipped, the outcome stays NoResults.
        if (!name || !count) continue;
        search.rows.append({JsonText(name), JsonText(count)});
    }
    if (!search.rows.isEmpty()) search.outcome = InstagramTagSearch::Outcome::Found;
    return search;
}

InstagramTagSearch SearchInstagramTags(const QString& typed, const QString& token,
                                       const RequestBound& bound) {
    if (typed.trimmed().isEmpty())
        return {.outcome = InstagramTagSearch::Outcome::NoResults, .rows = {}};
    return InstagramTagsOf(
        InstagramGet(QStringLiteral("tags/search"), InstagramTagQuery(typed), token, bound));
}
