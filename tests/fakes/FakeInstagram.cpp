/*
 * Builds the fake photo service's answers as JSON envelopes and registers them on the embedded
 * FakeWebService under /v1/<endpoint> paths. The Set and Accept methods turn FakeMedia, FakeUser
 * and FakeTag values into the service's data objects (MediaJson, UserJson), wrap them with
 * Envelope and pass them to Answer, which adds the path prefix. Follow lists are split into pages
 * whose paths come from PagePath, each page's pagination.next_url pointing at the next. RequestsTo
 * and TagQueries read the web service's request log back using the same path rule.
 */
#include "FakeInstagram.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Endpoints are given as the client writes them, and the served path always sits under /v1/, so
// "tags/search" becomes "/v1/tags/search".
QString PathOf(const QString& endpoint) {
    return QStringLiteral("/v1/") + endpoint;
}

// Renditions are square: width and height both take side.
QJsonObject Rendition(const QString& url, int side) {
    return {{"url", url}, {"width", side}, {"height", side}};
}

QJsonObject UserJson(const FakeUser& user) {
    return {{"id", user.id},
            {"username", user.username},
            {"full_name", user.username.toUpper()},
            {"profile_picture", user.profilePicture},
            {"bio", "about " + user.username},
            {"website", "http://example.org/" + user.username}};
}

}  // namespace

// A target counts if it is exactly the path or the path followed by a query string, so
// "/v1/tags/search?q=x" counts for "tags/search" but "/v1/tags/searchall" does not; the order is
// that of the log.
QList<FakeRequest> FakeInstagram::RequestsTo(const QString& endpoint) const {
    QList<FakeRequest> found;
    const QByteArray path = PathOf(endpoint).toUtf8();
    for (const FakeRequest& request : m_web.Requests())
        if (request.target == path || request.target.startsWith(path + '?')) found << request;
    return found;
}

// Each item goes through MediaJson; an empty list still answers OK with an empty data array.
void FakeInstagram::SetMedia(const QString& endpoint, const QList<FakeMedia>& media) {
    QJsonArray data;
    for (const FakeMedia& item : media) data.append(MediaJson(item));
    Answer(endpoint, {.body = Envelope(data)});
}

void FakeInstagram::SetTags(const QList<FakeTag>& tags) {
    QJsonArray data;
    for (const FakeTag& tag : tags)
        data.append(QJsonObject{{"name", tag.name}, {"media_count", tag.mediaCount}});
    Answer(QStringLiteral("tags/search"), {.body = Envelope(data)});
}

// Takes everything after the first '?'; a target with no '?' gives indexOf -1, so mid(0) returns
// the whole target.
QByteArrayList FakeInstagram::TagQueries() const {
    QByteArrayList queries;
    for (const FakeRequest& request : RequestsTo(QStringLiteral("tags/search")))
        queries << request.target.mid(request.target.indexOf('?') + 1);
    return queries;
}

// Page 0 keeps the endpoint itself; page 2 of "users/self/follows" lives at
// "pages/users/self/follows/2", which the client reaches only through next_url.
QString FakeInstagram::PagePath(const QString& endpoint, int page) const {
    return page == 0 ? endpoint : QStringLiteral("pages/%1/%2").arg(endpoint).arg(page);
}

// Every page but the last links to the next page's full address, with a cursor equal to that
// page's index; the last page's empty next leaves pagination as an empty object. With three pages,
// page 0 links to .../v1/pages/<endpoint>/1?cursor=1&access_token=paged and page 2 links nowhere;
// an empty list registers nothing.
void FakeInstagram::SetFollowPages(const QString& endpoint, const QList<QList<FakeUser>>& pages) {
    for (qsizetype page = 0; page < pages.size(); ++page) {
        QJsonArray data;
        for (const FakeUser& user : pages[page]) data.append(UserJson(user));
        const QString next =
            page + 1 < pages.size()
                ? m_web.Address(PathOf(PagePath(endpoint, int(page) + 1)) +
                                QStringLiteral("?cursor=%1&access_token=paged").arg(page + 1))
                : QString();
        Answer(PagePath(endpoint, int(page)), {.body = Envelope(data, next)});
    }
}

// Finds the page by the same PagePath rule as SetFollowPages, so page 0 is the endpoint itself and
// later pages are the paths the next_url links lead to.
void FakeInstagram::SetFollowPageAnswer(const QString& endpoint, int page,
                                        const FakeResponse& response) {
    Answer(PagePath(endpoint, page), response);
}

void FakeInstagram::SetRelationship(const QString& targetId, const QString& outgoingStatus) {
    Answer(QStringLiteral("users/%1/relationship").arg(targetId),
           {.body = Envelope(QJsonObject{{"outgoing_status", outgoingStatus}})});
}

void FakeInstagram::SetUserSearch(const QList<FakeUser>& users) {
    QJsonArray data;
    for (const FakeUser& user : users) data.append(UserJson(user));
    Answer(QStringLiteral("users/search"), {.body = Envelope(data)});
}

// The profile adds a counts object that the list forms built by UserJson leave out.
void FakeInstagram::SetUserInfo(const FakeUser& user) {
    QJsonObject data = UserJson(user);
    data.insert("counts", QJsonObject{{"media", user.media},
                                      {"followed_by", user.followedBy},
                                      {"follows", user.follows}});
    Answer(QStringLiteral("users/") + user.id, {.body = Envelope(data)});
}

// Likes and comments need only an OK envelope with null data.
void FakeInstagram::AcceptLikes(const QString& mediaId) {
    Answer(QStringLiteral("media/%1/likes").arg(mediaId), {.body = Envelope(QJsonValue::Null)});
}

void FakeInstagram::AcceptComments(const QString& mediaId) {
    Answer(QStringLiteral("media/%1/comments").arg(mediaId), {.body = Envelope(QJsonValue::Null)});
}

void FakeInstagram::Answer(const QString& endpoint, const FakeResponse& response) {
    m_web.Answer(PathOf(endpoint), response);
}

// Every envelope has meta.code 200 and a pagination object, which is empty unless nextUrl is
// given, so pagination is present even on the last page.
QByteArray FakeInstagram::Envelope(const QJsonValue& data, const QString& nextUrl) {
    QJsonObject answer{{"meta", QJsonObject{{"code", 200}}}, {"data", data}};
    answer.insert("pagination",
                  nextUrl.isEmpty() ? QJsonObject{} : QJsonObject{{"next_url", nextUrl}});
    return QJsonDocument(answer).toJson(QJsonDocument::Compact);
}

// The HTTP status equals meta.code, so Error(400, "OAuthAccessTokenException") gives status 400
// with that error_type; the body has no data and no pagination.
FakeResponse FakeInstagram::Error(int code, const QString& errorType) {
    const QJsonObject meta{
        {"code", code}, {"error_type", errorType}, {"error_message", "refused by the fake"}};
    return {.status = code,
            .body = QJsonDocument(QJsonObject{{"meta", meta}}).toJson(QJsonDocument::Compact)};
}

// Sends an ordinary empty OK envelope in 8-byte pieces 600000 ms (ten minutes) apart, so a waiting
// client sees only the start of the JSON.
FakeResponse FakeInstagram::Stalled() {
    return {.body = Envelope(QJsonArray{}), .pieceBytes = 8, .pieceIntervalMs = 600000};
}

// Leaves status and headers at FakeResponse's defaults; only the body fails JSON parsing.
FakeResponse FakeInstagram::Garbage() {
    return {.body = QByteArray("<html>\x01\x02 not what you asked for", 35)};
}

// Only renditions whose addresses are set appear under images, with sides 640, 306 and 150.
QJsonObject FakeInstagram::MediaJson(const FakeMedia& media) {
    QJsonObject images;
    if (!media.standard.isEmpty())
        images.insert("standard_resolution", Rendition(media.standard, 640));
    if (!media.low.isEmpty()) images.insert("low_resolution", Rendition(media.low, 306));
    if (!media.thumbnail.isEmpty()) images.insert("thumbnail", Rendition(media.thumbnail, 150));
    // The same user object serves as the item's owner and as the caption's author.
    const QJsonObject user{{"id", media.userId},
                           {"username", media.username},
                           {"full_name", media.fullName},
                           {"profile_picture", "http://example.org/p.jpg"}};
    // created_time is sent as a decimal string of Unix seconds; an empty caption becomes null, and
    // otherwise the caption is an object whose id is the media id with "c" appended.
    QJsonObject item{{"id", media.id},
                     {"type", media.type},
                     {"created_time", QString::number(media.createdTime)},
                     {"link", "http://example.org/m/" + media.id},
                     {"filter", "Normal"},
                     {"images", images},
                     {"likes", QJsonObject{{"count", media.likes}}},
                     {"comments", QJsonObject{{"count", media.comments}, {"data", QJsonArray{}}}},
                     {"tags", QJsonArray::fromStringList(media.tags)},
                     {"user", user},
                     {"user_has_liked", media.userHasLiked},
                     {"caption", media.caption.isEmpty()
                                     ? QJsonValue(QJsonValue::Null)
                                     : QJsonValue(QJsonObject{
                                           {"text", media.caption},
                                           {"id", media.id + "c"},
                                           {"created_time", QString::number(media.createdTime)},
                                           {"from", user}})}};
    // Videos reuse the standard address with ".mp4" appended, so a video with an empty standard
    // address gets the video URL ".mp4".
    if (media.type == QLatin1String("video"))
        item.insert("videos",
                    QJsonObject{{"standard_resolution", Rendition(media.standard + ".mp4", 640)}});
    return item;
}
