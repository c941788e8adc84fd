#pragma once

#include "FacebookRecords.h"
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "JsonValues.h"
#include "ServiceAnswers.h"

#include <QList>
#include <QString>

#include <atomic>
#include <optional>
#include <utility>

// The requests to Facebook and the reading of its answers. Every address is built on
// FacebookAddress(). The request builders leave the transport to the caller, so that a worker can
// perform them under its own stop request; the blocking calls perform them at once.

// The read time-out of the photo queries, whose answers hold the photos of many friends.
constexpr int FacebookPhotosReadTimeoutMs = 30000;

// The statements of the queries. owner is a user id, since a time in Unix seconds (UTC).
QString FriendsStatement(const QString& orderField = {});
QString AlbumsStatement(qint64 owner);
QString AlbumCoversStatement(qint64 owner);
QString ChangedAlbumsStatement(qint64 owner, qint64 since);
QString NewPhotosStatement(qint64 owner, qint64 since);
QString SignedInUserStatement();

// A multi-query: query names and their statements, sent in this order. A later statement may
// name an earlier one's rows as "#" + name.
using FqlMultiQuery = QList<std::pair<QString, QString>>;
// The query as compact JSON text, an object of names and statements.
QByteArray FqlMultiQueryText(const FqlMultiQuery& queries);

// An answer as the callers read it: no tree when the request failed or the body is not JSON;
// decoded.ok false only when the body is Facebook's error object.
struct FacebookAnswer {
    HttpResponse response;
    JsonTree tree;
    TFacebookResponse decoded;
};
// The answer text of a response (the body of a 200, the error body of an error status), parsed
// and decoded.
FacebookAnswer ReadFacebookAnswer(HttpResponse response);
// Why an answer that Facebook refused carries nothing, in plain words ("expired token" for a
// token Facebook no longer accepts); empty when decoded.ok.
QString FacebookRefusal(const TFacebookResponse& decoded);

HttpRequest FqlQueryRequest(const QString& statement, const QString& accessToken,
                            const QString& userAgent);
HttpRequest FqlMultiQueryRequest(const FqlMultiQuery& queries, const QString& accessToken,
                                 const QString& userAgent, int readTimeoutMs);
// The extra fields follow access_token in the order given; an empty token is left out.
HttpRequest GraphPostRequest(const QString& path, const HttpForm& extraFields,
                             const QString& accessToken, const QString& userAgent);
HttpRequest PhotoLikeRequest(const QString& objectId, const QString& accessToken, bool like,
                             const QString& userAgent);
// None when the file does not exist. A blank album id posts to the account's own photos.
std::optional<HttpRequest> PostPhotoRequest(const QString& filePath, const QString& accessToken,
                                            const QString& message, const QString& albumId,
                                            const QString& userAgent);

// The blocking calls (worker threads only); a set stop flag aborts the transfer.
FacebookAnswer FqlQuery(const QString& statement, const QString& accessToken,
                        const QString& userAgent, const std::atomic<bool>* stopFlag = nullptr);
FacebookAnswer FqlMultiQueryAnswer(const FqlMultiQuery& queries, const QString& accessToken,
                                   const QString& userAgent, int readTimeoutMs,
                                   const std::atomic<bool>* stopFlag = nullptr);
FacebookAnswer GraphPost(const QString& path, const HttpForm& extraFields,
                         const QString& accessToken, const QString& userAgent,
                         const std::atomic<bool>* stopFlag = nullptr);
// The status is all there is to know; 0 after a transport failure.
int LikePhoto(const QString& objectId, const QString& accessToken, bool like,
              const QString& userAgent, const std::atomic<bool>* stopFlag = nullptr);
// The status; none when the file does not exist.
std::optional<int> PostPhoto(const QString& filePath, const QString& accessToken,
                             const QString& message, const QString& albumId,
                             const QString& userAgent, const std::atomic<bool>* stopFlag = nullptr);

// The albums of each owner, asked for in one multi-query; with covers each album's cover photo
// is filled from the covers query. Owners without an answer element are left out.
using OwnerAlbums = QList<std::pair<qint64, TFacebookAlbums>>;
FqlMultiQuery AlbumsQuery(const QList<qint64>& owners, bool withCovers);
OwnerAlbums AlbumsOfAnswer(const JsonTree& tree, const QList<qint64>& owners, bool withCovers);
OwnerAlbums ListAlbums(const TFacebookAccount& account, const QList<qint64>& owners,
                       bool withCovers, const QString& userAgent,
                       const std::atomic<bool>* stopFlag = nullptr);

struct FacebookToken {
    bool ok = false;
    int status = 0;
    QString accessToken;
    qint64 expiresSeconds = 0;
};
// Exchanges the authorization code of a sign-in for a token; the query values are encoded.
FacebookToken ExchangeCodeForToken(const QString& applicationId, const QString& applicationSecret,
                                   const QString& redirectAddress, const QString& code,
                                   const RequestBound& bound = {});
// The single query of the signed-in user (uid, name, profile_url) within the bound.
FacebookAnswer SignedInUserAnswer(const QString& accessToken, const QString& userAgent,
                                  const RequestBound& bound);

// The rows of the element of a multi-query answer's "data" with that name; none when there is
// no such element or its result set is not an array.
const nlohmann::json* FqlResultSet(const JsonTree& tree, const QString& name);

// Records from result rows. The photo's cache_name is left empty.
TFacebookPhoto PhotoFromRow(const nlohmann::json& row);
TFacebookAlbum AlbumFromRow(const nlohmann::json& row);
TFacebookFriend FriendFromRow(const nlohmann::json& row);
