/*
 * Builds and performs requests to Facebook: FQL statements assembled as text and sent alone or as
 * a named multi-query, Graph posts, photo likes and uploads, and the OAuth code exchange. Each
 * *Request function only builds an HttpRequest. The matching perform function attaches the stop
 * flag through Performable and runs the request with HttpClient::Perform; for JSON answers it then
 * parses and decodes them with ReadFacebookAnswer. The row readers turn FQL result rows into
 * photo, album and friend records. AlbumsOfAnswer matches the named result sets of a multi-query
 * back to the owners that asked for them.
 */
#include "FacebookClient.h"

#include "HttpClient.h"
#include "HttpHelpers.h"
#include "ServiceAddress.h"
#include "ServiceTimes.h"
#include "WebText.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The access token Facebook no longer accepts (expired, revoked, password changed).
constexpr int InvalidTokenCode = 190;

HttpRequest Performable(HttpRequest request, const std::atomic<bool>* stopFlag) {
    // Only the stop flag is set on the request; the pointer is passed on as given.
    request.stopFlag = stopFlag;
    return request;
}

TDateTime UnixTime(const nlohmann::json* value) {
    bool ok = false;
    const qint64 seconds = JsonText(value).toLongLong(&ok);
    // A missing value, text that is not a number and 0 all give 0, so an absent time never becomes
    // the Unix epoch.
    return ok && seconds != 0 ? UnixSecondsToLocal(seconds) : 0;
}

}  // namespace

QString FriendsStatement(const QString& orderField) {
    QString statement = QStringLiteral(
        "SELECT uid, first_name, middle_name, last_name, pic_small, pic_big, pic_square, pic, "
        "birthday_date, sex, profile_url, username FROM user WHERE uid IN (SELECT uid2 FROM "
        "friend WHERE uid1 = me())");
    // An empty order field leaves out the order by clause.
    if (!orderField.isEmpty()) statement += QStringLiteral(" order by ") + orderField;
    return statement;
}

QString AlbumsStatement(qint64 owner) {
    return QStringLiteral(
               "SELECT name, object_id, photo_count, can_upload, cover_object_id FROM album WHERE "
               "owner = ") +
           QString::number(owner) + QStringLiteral(" order by name");
}

// The statement reads the result set named albums_<owner>, so it works only inside a multi-query
// that also holds AlbumsStatement under that name, which AlbumsQuery arranges.
QString AlbumCoversStatement(qint64 owner) {
    return QStringLiteral(
               "SELECT object_id, pid, aid, album_object_id, owner, link, created, modified, "
               "caption, images, like_info, comment_info FROM photo WHERE object_id IN (SELECT "
               "cover_object_id FROM #albums_") +
           QString::number(owner) + QStringLiteral(") order by caption");
}

QString ChangedAlbumsStatement(qint64 owner, qint64 since) {
    return QStringLiteral("SELECT aid, modified FROM album WHERE (owner = ") +
           QString::number(owner) + QStringLiteral(") and (modified > ") + QString::number(since) +
           QStringLiteral(")");
}

// Like the covers statement, this depends on a sibling query named albums_<owner> in the same
// multi-query.
QString NewPhotosStatement(qint64 owner, qint64 since) {
    return QStringLiteral(
               "SELECT object_id, pid, aid, owner, link, created, modified, caption, images, "
               "like_info, comment_info FROM photo WHERE (aid IN ( SELECT aid FROM #albums_") +
           QString::number(owner) + QStringLiteral(")) and (created > ") + QString::number(since) +
           QStringLiteral(")");
}

QString SignedInUserStatement() {
    return QStringLiteral("SELECT uid, name, profile_url FROM user WHERE uid = me()");
}

QByteArray FqlMultiQueryText(const FqlMultiQuery& queries) {
    // ordered_json keeps the queries in insertion order, e.g. {"albums_7":"SELECT
    // ...","covers_7":"SELECT ..."}; a repeated name overwrites the earlier statement.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [name, statement] : queries)
        object[name.toStdString()] = statement.toStdString();
    return QByteArray::fromStdString(object.dump());
}

FacebookAnswer ReadFacebookAnswer(HttpResponse response) {
    FacebookAnswer answer;
    // The tree is parsed before response is moved into answer, because AnswerText reads from it.
    answer.tree = ParseJson(AnswerText(response));
    answer.decoded = DecodeFacebookAnswer(answer.tree);
    answer.response = std::move(response);
    return answer;
}

QString FacebookRefusal(const TFacebookResponse& decoded) {
    if (decoded.ok) return {};
    // Code 190 gets a fixed text in place of the code. Other refusals carry the code and any
    // message, e.g. code 4 with message "x" gives "Facebook refused the request (code 4): x".
    if (decoded.code == InvalidTokenCode) return QStringLiteral("expired token");
    QString refusal = QStringLiteral("Facebook refused the request (code %1)").arg(decoded.code);
    if (!decoded.message.isEmpty()) refusal += QStringLiteral(": ") + decoded.message;
    return refusal;
}

HttpRequest FqlQueryRequest(const QString& statement, const QString& accessToken,
                            const QString& userAgent) {
    // FQL goes as a POST form with method=get, the token, and the statement in q.
    HttpRequest request = ServiceClientRequest(
        HttpMethod::Post, FacebookAddress() + QStringLiteral("fql"), userAgent);
    request.content = HttpForm{{QStringLiteral("method"), QStringLiteral("get")},
                               {QStringLiteral("access_token"), accessToken},
                               {QStringLiteral("q"), statement}};
    return request;
}

HttpRequest FqlMultiQueryRequest(const FqlMultiQuery& queries, const QString& accessToken,
                                 const QString& userAgent, int readTimeoutMs) {
    HttpRequest request =
        FqlQueryRequest(QString::fromUtf8(FqlMultiQueryText(queries)), accessToken, userAgent);
    request.readTimeoutMs = readTimeoutMs;
    return request;
}

HttpRequest GraphPostRequest(const QString& path, const HttpForm& extraFields,
                             const QString& accessToken, const QString& userAgent) {
    HttpRequest request =
        ServiceClientRequest(HttpMethod::Post, FacebookAddress() + path, userAgent);
    HttpForm form;
    // The token is left out when empty, and the extra fields follow it in their own order.
    if (!accessToken.isEmpty()) form.append({QStringLiteral("access_token"), accessToken});
    form += extraFields;
    request.content = form;
    return request;
}

HttpRequest PhotoLikeRequest(const QString& objectId, const QString& accessToken, bool like,
                             const QString& userAgent) {
    const QString address = FacebookAddress() + objectId + QStringLiteral("/likes");
    // Unliking sends a DELETE without content, with the token in the query string; liking posts
    // the token as a multipart part.
    if (!like)
        return ServiceClientRequest(HttpMethod::Delete,
                                    address + QStringLiteral("?access_token=") + accessToken,
                                    userAgent);
    HttpRequest request = ServiceClientRequest(HttpMethod::Post, address, userAgent);
    request.content =
        HttpMultipart{{.name = QStringLiteral("access_token"), .value = accessToken.toUtf8()}};
    return request;
}

std::optional<HttpRequest> PostPhotoRequest(const QString& filePath, const QString& accessToken,
                                            const QString& message, const QString& albumId,
                                            const QString& userAgent) {
    QFile file(filePath);
    // No request when the path is not a regular file or cannot be opened; otherwise the whole file
    // is read into memory below.
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    // A blank album id posts to the user's own photos ("me"); a non-blank id is used untrimmed.
    const QString target = albumId.trimmed().isEmpty() ? QStringLiteral("me") : albumId;
    HttpRequest request = ServiceClientRequest(
        HttpMethod::Post, FacebookAddress() + target + QStringLiteral("/photos"), userAgent);
    request.content =
        HttpMultipart{{.name = QStringLiteral("access_token"), .value = accessToken.toUtf8()},
                      {.name = QStringLiteral("message"), .value = message.toUtf8()},
                      {.name = QStringLiteral("source"),
                       .value = file.readAll(),
                       .fileName = QFileInfo(filePath).fileName(),
                       .contentType = QStringLiteral("image/jpg")}};
    return request;
}

FacebookAnswer FqlQuery(const QString& statement, const QString& accessToken,
                        const QString& userAgent, const std::atomic<bool>* stopFlag) {
    return ReadFacebookAnswer(HttpClient::Perform(
        Performable(FqlQueryRequest(statement, accessToken, userAgent), stopFlag)));
}

FacebookAnswer FqlMultiQueryAnswer(const FqlMultiQuery& queries, const QString& accessToken,
                                   const QString& userAgent, int readTimeoutMs,
                                   const std::atomic<bool>* stopFlag) {
    return ReadFacebookAnswer(HttpClient::Perform(Performable(
        FqlMultiQueryRequest(queries, accessToken, userAgent, readTimeoutMs), stopFlag)));
}

FacebookAnswer GraphPost(const QString& path, const HttpForm& extraFields,
                         const QString& accessToken, const QString& userAgent,
                         const std::atomic<bool>* stopFlag) {
    return ReadFacebookAnswer(HttpClient::Perform(
        Performable(GraphPostRequest(path, extraFields, accessToken, userAgent), stopFlag)));
}

int LikePhoto(const QString& objectId, const QString& accessToken, bool like,
              const QString& userAgent, const std::atomic<bool>* stopFlag) {
    // Only the status comes back; the body is not read.
    return HttpClient::Perform(
               Performable(PhotoLikeRequest(objectId, accessToken, like, userAgent), stopFlag))
        .status;
}

std::optional<int> PostPhoto(const QString& filePath, const QString& accessToken,
                             const QString& message, const QString& albumId,
                             const QString& userAgent, const std::atomic<bool>* stopFlag) {
    const std::optional<HttpRequest> request =
        PostPhotoRequest(filePath, accessToken, message, albumId, userAgent);
    // None means the file could not be read, as distinct from any status the server answers with.
    if (!request) return std::nullopt;
    return HttpClient::Perform(Performable(*request, stopFlag)).status;
}

FqlMultiQuery AlbumsQuery(const QList<qint64>& owners, bool withCovers) {
    FqlMultiQuery queries;
    for (const qint64 owner : owners) {
        // Each owner adds albums_<owner> and, with covers, covers_<owner>: owners {7, 9} with
        // covers give albums_7, covers_7, albums_9, covers_9.
        queries.append({QStringLiteral("albums_%1").arg(owner), AlbumsStatement(owner)});
        if (withCovers)
            queries.append({QStringLiteral("covers_%1").arg(owner), AlbumCoversStatement(owner)});
    }
    return queries;
}

OwnerAlbums AlbumsOfAnswer(const JsonTree& tree, const QList<qint64>& owners, bool withCovers) {
    const nlohmann::json* data = JsonMember(tree, "data");
    // An answer without a data array, such as an error answer, gives an empty result.
    if (!data || !data->is_array()) return {};
    const auto element = [data](const QString& name) -> const nlohmann::json* {
        for (const nlohmann::json& entry : *data)
            if (JsonText(JsonMember(entry, "name")) == name) return &entry;
        return nullptr;
    };
    OwnerAlbums result;
    for (const qint64 owner : owners) {
        const nlohmann::json* albumsElement = element(QStringLiteral("albums_%1").arg(owner));
        // An owner whose albums set is absent is left out, so the result can hold fewer entries
        // than owners.
        if (!albumsElement) continue;
        TFacebookAlbums albums;
        const nlohmann::json* rows = JsonMember(*albumsElement, "fql_result_set");
        if (rows && rows->is_array())
            for (const nlohmann::json& row : *rows) albums.append(AlbumFromRow(row));
        const nlohmann::json* coversElement =
            withCovers ? element(QStringLiteral("covers_%1").arg(owner)) : nullptr;
        const nlohmann::json* covers =
            coversElement ? JsonMember(*coversElement, "fql_result_set") : nullptr;
        // Each album takes the first cover row whose album_object_id equals its object_id; an
        // album without a match keeps its default cover.
        if (covers && covers->is_array())
            for (TFacebookAlbum& album : albums)
                for (const nlohmann::json& row : *covers)
                    if (JsonText(JsonMember(row, "album_object_id")) == album.object_id) {
                        album.cover = PhotoFromRow(row);
                        break;
                    }
        result.append({owner, albums});
    }
    return result;
}

OwnerAlbums ListAlbums(const TFacebookAccount& account, const QList<qint64>& owners,
                       bool withCovers, const QString& userAgent,
                       const std::atomic<bool>* stopFlag) {
    // Only the tree is read, so a refused request, which has no data array, comes back as no
    // albums.
    const FacebookAnswer answer =
        FqlMultiQueryAnswer(AlbumsQuery(owners, withCovers), account.access_token, userAgent,
                            DefaultReadTimeoutMs, stopFlag);
    return AlbumsOfAnswer(answer.tree, owners, withCovers);
}

FacebookToken ExchangeCodeForToken(const QString& applicationId, const QString& applicationSecret,
                                   const QString& redirectAddress, const QString& code,
                                   const RequestBound& bound) {
    // Built directly rather than through ServiceClientRequest, with every parameter URL-encoded
    // into the address.
    HttpRequest request;
    request.address = FacebookAddress() + QStringLiteral("oauth/access_token?client_id=") +
                      UrlEncode(applicationId) + QStringLiteral("&redirect_uri=") +
                      UrlEncode(redirectAddress) + QStringLiteral("&client_secret=") +
                      UrlEncode(applicationSecret) + QStringLiteral("&code=") + UrlEncode(code);
    request.readTimeoutMs = GetHelperReadTimeoutMs;
    // With redirects off, a redirect answer is not followed and fails the status check below.
    request.followRedirects = false;
    request.totalTimeoutMs = bound.totalTimeoutMs;
    request.stopFlag = bound.stopFlag;
    const HttpResponse response = HttpClient::Perform(request);
    FacebookToken token;
    token.status = response.status;
    // ok stays false on a transport failure or any status but 200; the status is kept either way.
    if (response.Failed() || response.status != 200) return token;
    const QString answer = QString::fromUtf8(response.body);
    token.ok = true;
    // The answer is parsed as a query string such as access_token=abc&expires=3600, not as JSON; a
    // missing expires gives 0.
    token.accessToken = QueryValue(QStringLiteral("access_token"), answer).value_or(QString());
    token.expiresSeconds =
        QueryValue(QStringLiteral("expires"), answer).value_or(QString()).toLongLong();
    return token;
}

FacebookAnswer SignedInUserAnswer(const QString& accessToken, const QString& userAgent,
                                  const RequestBound& bound) {
    // Only the total timeout and stop flag come from bound; the read timeout stays as
    // FqlQueryRequest leaves it.
    HttpRequest request = FqlQueryRequest(SignedInUserStatement(), accessToken, userAgent);
    request.totalTimeoutMs = bound.totalTimeoutMs;
    request.stopFlag = bound.stopFlag;
    return ReadFacebookAnswer(HttpClient::Perform(request));
}

const nlohmann::json* FqlResultSet(const JsonTree& tree, const QString& name) {
    const nlohmann::json* data = JsonMember(tree, "data");
    if (!data || !data->is_array()) return nullptr;
    for (const nlohmann::json& element : *data)
        if (JsonText(JsonMember(element, "name")) == name) {
            const nlohmann::json* rows = JsonMember(element, "fql_result_set");
            return rows && rows->is_array() ? rows : nullptr;
        }
    return nullptr;
}

TFacebookPhoto PhotoFromRow(const nlohmann::json& row) {
    TFacebookPhoto photo;
    photo.aid = JsonText(JsonMember(row, "aid"));
    photo.caption = JsonText(JsonMember(row, "caption"));
    photo.created = UnixTime(JsonMember(row, "created"));
    photo.link = JsonText(JsonMember(row, "link"));
    photo.modified = UnixTime(JsonMember(row, "modified"));
    photo.object_id = JsonText(JsonMember(row, "object_id"));
    photo.owner = JsonId64(JsonMember(row, "owner"));
    photo.pid = JsonText(JsonMember(row, "pid"));
    // Image sizes are kept in the order the answer lists them.
    if (const nlohmann::json* images = JsonMember(row, "images"); images && images->is_array())
        for (const nlohmann::json& image : *images)
            photo.images.append({.source = JsonText(JsonMember(image, "source")),
                                 .height = JsonCount(JsonMember(image, "height")),
                                 .width = JsonCount(JsonMember(image, "width"))});
    // Dotted names such as like_info.can_like are passed to JsonMember for the nested like and
    // comment fields.
    photo.can_like = JsonFlag(JsonMember(row, "like_info.can_like"));
    photo.like_count = JsonCount(JsonMember(row, "like_info.like_count"));
    photo.user_likes = JsonFlag(JsonMember(row, "like_info.user_likes"));
    photo.can_comment = JsonFlag(JsonMember(row, "comment_info.can_comment"));
    photo.comment_count = JsonCount(JsonMember(row, "comment_info.comment_count"));
    return photo;
}

TFacebookAlbum AlbumFromRow(const nlohmann::json& row) {
    TFacebookAlbum album;
    album.name = JsonText(JsonMember(row, "name"));
    album.object_id = JsonText(JsonMember(row, "object_id"));
    album.photo_count = qint16(JsonCount(JsonMember(row, "photo_count")));
    album.can_upload = JsonFlag(JsonMember(row, "can_upload"));
    album.cover_object_id = JsonText(JsonMember(row, "cover_object_id"));
    return album;
}

TFacebookFriend FriendFromRow(const nlohmann::json& row) {
    TFacebookFriend person;
    // The birthday text is handed to ParseFacebookBirthday rather than stored as text.
    person.birthday = ParseFacebookBirthday(JsonText(JsonMember(row, "birthday_date")));
    person.first_name = JsonText(JsonMember(row, "first_name"));
    person.last_name = JsonText(JsonMember(row, "last_name"));
    person.middle_name = JsonText(JsonMember(row, "middle_name"));
    person.pic = JsonText(JsonMember(row, "pic"));
    person.pic_big = JsonText(JsonMember(row, "pic_big"));
    person.pic_small = JsonText(JsonMember(row, "pic_small"));
    person.pic_square = JsonText(JsonMember(row, "pic_square"));
    person.profile_url = JsonText(JsonMember(row, "profile_url"));
    person.sex = JsonText(JsonMember(row, "sex"));
    // The uid is read with JsonId64, while the other fields are read as text.
    person.uid = JsonId64(JsonMember(row, "uid"));
    person.username = JsonText(JsonMember(row, "username"));
    return person;
}
