/*
 * Turns Instagram JSON nodes into the record types through small readers that look a member up by
 * a path such as "counts.follows" and convert it with JsonText, JsonCount or JsonFlag.
 * InstagramPhotoOf builds on the user, comment, resolution and list readers. A caption also gets a
 * one-line form and link markup on top of its comment fields.
 */
#include "InstagramJson.h"

#include "JsonValues.h"
#include "LinkMarkup.h"

namespace {

// Times arrive as seconds written as text; text that does not parse as a base-10 integer gives 0
// without any conversion.
TDateTime TimeOf(const nlohmann::json* value) {
    bool ok = false;
    const qint64 seconds = JsonText(value).toLongLong(&ok, 10);
    return ok ? UnixSecondsToLocal(seconds) : 0;
}

QString Text(const nlohmann::json& node, std::string_view path) {
    return JsonText(JsonMember(node, path));
}

int Count(const nlohmann::json& node, std::string_view path) {
    return JsonCount(JsonMember(node, path));
}

TInstagramUserSimple SimpleUserOf(const nlohmann::json& node) {
    return {.full_name = Text(node, "full_name"),
            .id = Text(node, "id"),
            .profile_picture = Text(node, "profile_picture"),
            .username = Text(node, "username")};
}

// The elements of the array at path; none when it is missing or not an array.
template <class Element, class Read>
QList<Element> ListOf(const nlohmann::json& node, std::string_view path, Read read) {
    QList<Element> list;
    const nlohmann::json* array = JsonMember(node, path);
    // Elements are read in the array's order, each by read, so the list matches the answer index
    // for index.
    if (array && array->is_array())
        for (const nlohmann::json& element : *array) list.append(read(element));
    return list;
}

TInstagramPhotoImagesResolution ResolutionOf(const nlohmann::json& node, std::string_view path) {
    const nlohmann::json* resolution = JsonMember(node, path);
    // A missing resolution gives a default record; one that is present but lacks height or width
    // gets 0 for that field.
    if (!resolution) return {};
    return {.height = Count(*resolution, "height"),
            .url = Text(*resolution, "url"),
            .width = Count(*resolution, "width")};
}

TInstagramPhotoCommentsData CommentOf(const nlohmann::json& node) {
    // Comments and captions share this shape; a missing "from" leaves the author empty instead of
    // failing the whole comment.
    const nlohmann::json* from = JsonMember(node, "from");
    return {.created_time = TimeOf(JsonMember(node, "created_time")),
            .from = from ? SimpleUserOf(*from) : TInstagramUserSimple{},
            .id = Text(node, "id"),
            .text = Text(node, "text")};
}

}  // namespace

QString FlatCaption(const QString& text) {
    QString flat = text;
    // "\r\n" is replaced first, so a Windows line break becomes one blank rather than two.
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Each pass runs once, left to right, without overlaps. Four blanks become two, then one. Five
    // become three, then two, so longer runs can keep more than one blank.
    flat.replace(QLatin1String("   "), QLatin1String(" "));
    flat.replace(QLatin1String("  "), QLatin1String(" "));
    return flat;
}

TInstagramUser InstagramUserOf(const nlohmann::json& element) {
    TInstagramUser user;
    user.bio = Text(element, "bio");
    // The three counts are read from the nested "counts" object; an element without it gives 0 for
    // each of them.
    user.followed_by = Count(element, "counts.followed_by");
    user.follows = Count(element, "counts.follows");
    user.media = Count(element, "counts.media");
    user.full_name = Text(element, "full_name");
    user.id = Text(element, "id");
    user.profile_picture = Text(element, "profile_picture");
    user.username = Text(element, "username");
    user.website = Text(element, "website");
    // The markup is built from the bio read above, so this line must stay after that one.
    user.bio_markup = LinkMarkup(user.bio);
    return user;
}

TInstagramPhoto InstagramPhotoOf(const nlohmann::json& element) {
    TInstagramPhoto photo;
    photo.attribution = {.website = Text(element, "attribution.website"),
                         .itunes_url = Text(element, "attribution.itunes_url"),
                         .name = Text(element, "attribution.name")};
    // Only a present caption is read; without one, photo.caption keeps its default record.
    // CommentOf supplies the author, id, text and time, and the flat text and link markup are
    // added from the same text.
    if (const nlohmann::json* caption = JsonMember(element, "caption")) {
        const TInstagramPhotoCommentsData fields = CommentOf(*caption);
        photo.caption = {.created_time = fields.created_time,
                         .from = fields.from,
                         .id = fields.id,
                         .text = fields.text,
                         .text_flat = FlatCaption(fields.text),
                         .text_markup = LinkMarkup(fields.text)};
    }
    photo.comments = {
        .count = Count(element, "comments.count"),
        .data = ListOf<TInstagramPhotoCommentsData>(element, "comments.data", CommentOf)};
    photo.created_time = TimeOf(JsonMember(element, "created_time"));
    photo.filter = Text(element, "filter");
    photo.id = Text(element, "id");
    photo.images = {.low_resolution = ResolutionOf(element, "images.low_resolution"),
                    .standard_resolution = ResolutionOf(element, "images.standard_resolution"),
                    .thumbnail = ResolutionOf(element, "images.thumbnail")};
    photo.videos = {.low_resolution = ResolutionOf(element, "videos.low_resolution"),
                    .standard_resolution = ResolutionOf(element, "videos.standard_resolution")};
    photo.likes = {.count = Count(element, "likes.count"),
                   .data = ListOf<TInstagramUserSimple>(element, "likes.data", SimpleUserOf)};
    photo.link = Text(element, "link");
    photo.location = {.id = Text(element, "location.id"),
                      .latitude = Text(element, "location.latitude"),
                      .longitude = Text(element, "location.longitude")};
    // Tags are plain values, so each element is read as text directly instead of through a member
    // path.
    photo.tags =
        ListOf<QString>(element, "tags", [](const nlohmann::json& tag) { return JsonText(&tag); });
    photo.type = Text(element, "type");
    // Without "user", the author keeps its default record; with it, the full user reader runs,
    // including the counts and bio markup.
    if (const nlohmann::json* user = JsonMember(element, "user"))
        photo.user = InstagramUserOf(*user);
    photo.user_has_liked = JsonFlag(JsonMember(element, "user_has_liked"));
    return photo;
}
