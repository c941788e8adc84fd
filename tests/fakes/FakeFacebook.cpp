/*
 * Fakes the Facebook FQL and Graph endpoints on m_web. The constructor, OpenAlbum and TakeLikesOf
 * register path handlers. The Set and Add methods script the rows returned, and the Refuse and
 * Trouble methods script failures. Every handler records what it received, so a test can read it
 * back. Setters, readers and handlers lock m_mutex around the shared lists and maps.
 */
#include "FakeFacebook.h"

#include "ReceivedMultipart.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// A fixed newest time keeps photo rows the same on every run, with created times stepping back 60
// per index.
constexpr qint64 NewestPhotoTime = 1700000000;

QByteArray Json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

FakeResponse ErrorAnswer(int code, const QString& message) {
    return {.status = 400,
            .body = Json(
                {{"error",
                  QJsonObject{{"message", message}, {"type", "OAuthException"}, {"code", code}}}})};
}

// Stall sends the good body padded with spaces, in 8-byte pieces ten minutes apart, so the client
// gets the start and then silence. Garbage answers 200 with HTML where JSON is expected.
FakeResponse TroubleAnswer(FakeFacebook::Trouble trouble, const QByteArray& goodBody) {
    switch (trouble) {
        case FakeFacebook::Trouble::Error:
            return ErrorAnswer(1, QStringLiteral("An unknown error has occurred."));
        case FakeFacebook::Trouble::Stall:
            return {
                .body = goodBody + QByteArray(64, ' '), .pieceBytes = 8, .pieceIntervalMs = 600000};
        case FakeFacebook::Trouble::Garbage:
            return {.body = "<html><body>Sorry, something went wrong.</body>"};
    }
    return {};
}

// FullyDecoded undoes percent escapes. Callers first turn '+' into %20 so that a plus reads as a
// space.
QString FormValue(const QUrlQuery& form, const QString& name) {
    return form.queryItemValue(name, QUrl::FullyDecoded);
}

}  // namespace

FakeFacebook::FakeFacebook() {
    m_web.Respond(QStringLiteral("/fql"),
                  [this](const FakeRequest& request) { return Answer(request); });
    m_web.Respond(QStringLiteral("/me/albums"),
                  [this](const FakeRequest& request) { return CreateAlbum(request); });
    m_web.Respond(QStringLiteral("/me/photos"), [this](const FakeRequest& request) {
        return Upload(QStringLiteral("me"), request);
    });
    m_web.Respond(QStringLiteral("/me/og.likes"), [this](const FakeRequest& request) {
        // The same plus-to-space step as in Answer. Page likes have no refusal and get the same id
        // each time.
        const QUrlQuery form(QString::fromUtf8(QByteArray(request.body).replace('+', "%20")));
        const std::lock_guard lock(m_mutex);
        m_pageLikes << FormValue(form, QStringLiteral("object"));
        return FakeResponse{.body = R"({"id":"og1"})"};
    });
}

void FakeFacebook::SetAlbums(qint64 owner, const QJsonArray& rows) {
    const std::lock_guard lock(m_mutex);
    m_albums[owner] = rows;
    m_albumOwner = owner;
    // Each listed album gets an upload path at once. The owner becomes the one that albums created
    // through /me/albums are added to.
    for (const QJsonValue& row : rows) OpenAlbum(row.toObject().value("object_id").toString());
}

QJsonObject FakeFacebook::AlbumRow(const QString& name, const QString& objectId, int photoCount,
                                   bool canUpload) {
    return {{"name", name},
            {"object_id", objectId},
            {"photo_count", photoCount},
            {"can_upload", canUpload},
            {"cover_object_id", QStringLiteral("0")}};
}

// Uploads to this path are recorded under the album's object id.
void FakeFacebook::OpenAlbum(const QString& objectId) {
    m_web.Respond(
        QStringLiteral("/%1/photos").arg(objectId),
        [this, objectId](const FakeRequest& request) { return Upload(objectId, request); });
}

void FakeFacebook::TakeLikesOf(const QString& objectId) {
    m_web.Respond(QStringLiteral("/%1/likes").arg(objectId),
                  [this, objectId](const FakeRequest& request) { return Like(objectId, request); });
}

void FakeFacebook::RefuseAlbumCreations(const QString& message) {
    const std::lock_guard lock(m_mutex);
    m_albumRefusal = message;
}

void FakeFacebook::RefusePhotoUploads(const QString& message) {
    const std::lock_guard lock(m_mutex);
    m_uploadRefusal = message;
}

void FakeFacebook::RefusePhotoLikes(const QString& message) {
    const std::lock_guard lock(m_mutex);
    m_likeRefusal = message;
}

QList<FakeFacebook::AlbumCreation> FakeFacebook::AlbumCreations() const {
    const std::lock_guard lock(m_mutex);
    return m_albumCreations;
}

QList<FakeFacebook::PhotoUpload> FakeFacebook::PhotoUploads() const {
    const std::lock_guard lock(m_mutex);
    return m_uploads;
}

QStringList FakeFacebook::PhotoLikes() const {
    const std::lock_guard lock(m_mutex);
    return m_photoLikes;
}

QStringList FakeFacebook::PageLikes() const {
    const std::lock_guard lock(m_mutex);
    return m_pageLikes;
}

namespace {

QByteArray PartData(const QList<ReceivedPart>& parts, const QByteArray& name) {
    for (const ReceivedPart& part : parts)
        if (part.name == name) return part.data;
    return {};
}

}  // namespace

FakeResponse FakeFacebook::CreateAlbum(const FakeRequest& request) {
    const QList<ReceivedPart> parts = ReceivedMultipart(request);
    const AlbumCreation creation{QString::fromUtf8(PartData(parts, "access_token")),
                                 QString::fromUtf8(PartData(parts, "name")),
                                 QString::fromUtf8(PartData(parts, "message"))};
    const std::lock_guard lock(m_mutex);
    m_albumCreations << creation;
    // The attempt is recorded before the refusal check, so a test also sees refused creations. A
    // refused album gets no id and no upload path.
    if (!m_albumRefusal.isEmpty()) return ErrorAnswer(100, m_albumRefusal);
    // Ids count up over the fake's life; for example, the second creation gets album-made-2. The
    // row goes to the last owner given to SetAlbums, with zero photos and uploads allowed.
    const QString id = QStringLiteral("album-made-%1").arg(++m_albumsMade);
    m_albums[m_albumOwner].append(AlbumRow(creation.name, id, 0, true));
    OpenAlbum(id);
    return {.body = Json({{"id", id}})};
}

FakeResponse FakeFacebook::Upload(const QString& album, const FakeRequest& request) {
    const QList<ReceivedPart> parts = ReceivedMultipart(request);
    PhotoUpload upload{.album = album,
                       .accessToken = QString::fromUtf8(PartData(parts, "access_token")),
                       .message = QString::fromUtf8(PartData(parts, "message"))};
    // If several parts are named source, the last one wins.
    for (const ReceivedPart& part : parts)
        if (part.name == "source") {
            upload.fileName = part.fileName;
            upload.contentType = part.contentType;
            upload.bytes = part.data;
        }
    const std::lock_guard lock(m_mutex);
    m_uploads << upload;
    // Refused uploads are recorded too, and ids count them. For example, an accepted upload after
    // one refusal is photo-2.
    if (!m_uploadRefusal.isEmpty()) return ErrorAnswer(324, m_uploadRefusal);
    return {.body = Json({{"id", QStringLiteral("photo-%1").arg(m_uploads.size())},
                          {"post_id", QStringLiteral("post-%1").arg(m_uploads.size())}})};
}

FakeResponse FakeFacebook::Like(const QString& objectId, const FakeRequest& request) {
    const std::lock_guard lock(m_mutex);
    // A DELETE records an unlike; any other method records a like.
    m_photoLikes << (request.method == "DELETE" ? QStringLiteral("unlike ")
                                                : QStringLiteral("like ")) +
                        objectId;
    if (!m_likeRefusal.isEmpty()) return ErrorAnswer(200, m_likeRefusal);
    return {.body = "true"};
}

void FakeFacebook::SetAcceptedToken(const QString& token) {
    const std::lock_guard lock(m_mutex);
    m_token = token;
}

void FakeFacebook::SetFriends(const QJsonArray& rows) {
    const std::lock_guard lock(m_mutex);
    m_friends = rows;
}

void FakeFacebook::AddFriends(int count, qint64 firstUid) {
    const std::lock_guard lock(m_mutex);
    for (int i = 0; i < count; ++i) {
        // Friends get consecutive uids, and birthdays cycle through months 1 to 12 and days 1 to
        // 28, so every date exists. For example, i = 13 gives 02/14/1990.
        const qint64 uid = firstUid + i;
        m_friends.append(QJsonObject{
            {"uid", QString::number(uid)},
            {"first_name", QStringLiteral("Friend")},
            {"middle_name", QString()},
            {"last_name", QString::number(uid)},
            {"pic_square", m_web.Address(QStringLiteral("/square.jpg?uid=%1").arg(uid))},
            {"birthday_date", QStringLiteral("%1/%2/1990")
                                  .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))},
            {"sex", QStringLiteral("female")},
            {"profile_url", QStringLiteral("https://www.facebook.com/%1").arg(uid)},
            {"username", QStringLiteral("friend%1").arg(uid)}});
    }
}

void FakeFacebook::SetPhotos(qint64 owner, const QJsonArray& rows) {
    const std::lock_guard lock(m_mutex);
    m_photos[owner] = rows;
}

QJsonObject FakeFacebook::PhotoRow(qint64 owner, int index) const {
    // Photo ids are owner_index; for example, owner 7 at index 3 gives 7_3.
    const QString id = QStringLiteral("%1_%2").arg(owner).arg(index);
    QJsonArray images;
    // The five renditions halve each step, from 960x720 down to 60x45.
    for (int rendition = 0; rendition < 5; ++rendition)
        images.append(QJsonObject{
            {"source",
             m_web.Address(QStringLiteral("/picture.jpg?id=%1&r=%2").arg(id).arg(rendition))},
            {"height", 720 >> rendition},
            {"width", 960 >> rendition}});
    return {{"object_id", id},
            {"pid", QStringLiteral("p") + id},
            {"aid", QStringLiteral("%1_album").arg(owner)},
            {"owner", owner},
            {"link", QStringLiteral("https://www.facebook.com/photo.php?fbid=") + id},
            {"created", NewestPhotoTime - 60 * index},
            {"modified", NewestPhotoTime},
            {"caption", QStringLiteral("Photo %1").arg(id)},
            {"images", images},
            {"like_info",
             QJsonObject{{"can_like", true}, {"like_count", index % 7}, {"user_likes", false}}},
            {"comment_info", QJsonObject{{"can_comment", true}, {"comment_count", 0}}}};
}

void FakeFacebook::GiveEachFriendPhotos(int perOwner) {
    // Friends and SetPhotos each take the lock, so the friends are copied first and m_mutex is not
    // held across the loop.
    const QJsonArray friends = Friends();
    for (const QJsonValue& person : friends) {
        const qint64 owner = person.toObject().value("uid").toString().toLongLong();
        QJsonArray rows;
        for (int i = 0; i < perOwner; ++i) rows.append(PhotoRow(owner, i));
        SetPhotos(owner, rows);
    }
}

void FakeFacebook::TroubleOnSend(int sendNumber, Trouble trouble) {
    const std::lock_guard lock(m_mutex);
    m_troubles[sendNumber] = trouble;
}

void FakeFacebook::RefuseEverySend(Trouble trouble) {
    const std::lock_guard lock(m_mutex);
    m_everySend = trouble;
}

QList<FakeFacebook::Send> FakeFacebook::Sends() const {
    const std::lock_guard lock(m_mutex);
    return m_sends;
}

QJsonArray FakeFacebook::Friends() const {
    const std::lock_guard lock(m_mutex);
    return m_friends;
}

// Handles one FQL send. A multiquery object gives one named result set per query, in the order
// written. A plain statement gives the owner row only when it contains uid = me(). The send is
// recorded first. Then a trouble for this send's number, a trouble for every send, or a wrong
// token decides whether the good body goes out.
FakeResponse FakeFacebook::Answer(const FakeRequest& request) {
    // A "+" in a form value stands for a space; an encoded plus arrives as %2B.
    const QUrlQuery form(QString::fromUtf8(QByteArray(request.body).replace('+', "%20")));
    Send send;
    send.accessToken = FormValue(form, QStringLiteral("access_token"));
    const QString q = FormValue(form, QStringLiteral("q"));
    // A q that is not a JSON object, such as a plain FQL statement, fails isObject and is handled
    // as one statement.
    const QJsonDocument multi = QJsonDocument::fromJson(q.toUtf8());

    const std::lock_guard lock(m_mutex);
    QJsonArray data;
    if (multi.isObject()) {
        // The object's member order as sent: read the names from the text itself.
        static const QRegularExpression name(QStringLiteral("\"([a-z]+_?[0-9]*)\":"));
        for (auto match = name.globalMatch(q); match.hasNext();)
            send.names << match.next().captured(1);
        for (const QString& query : send.names) {
            QJsonArray rows;
            if (query == QLatin1String("friends")) {
                rows = m_friends;
            } else if (query.startsWith(QLatin1String("photos_"))) {
                // mid(7) drops the seven-letter prefix photos_, leaving the owner id.
                const qint64 owner = query.mid(7).toLongLong();
                send.owners << owner;
                rows = m_photos.value(owner);
            } else if (query.startsWith(QLatin1String("albums_")) &&
                       multi.object().value(query).toString().contains(
                           QLatin1String("can_upload"))) {
                // An albums query whose text asks for can_upload gets the scripted album rows. Any
                // other albums query gets one row naming the owner's album.
                rows = m_albums.value(query.mid(7).toLongLong());
            } else if (query.startsWith(QLatin1String("albums_"))) {
                rows.append(QJsonObject{{"aid", query.mid(7) + QStringLiteral("_album")},
                                        {"modified", NewestPhotoTime}});
            }
            // Unknown names still get an empty result set under their name.
            data.append(QJsonObject{{"name", query}, {"fql_result_set", rows}});
        }
    } else {
        send.statement = q;
        if (q.contains(QLatin1String("uid = me()")))
            data.append(QJsonObject{{"uid", "4"},
                                    {"name", QStringLiteral("Account Owner")},
                                    {"profile_url", QStringLiteral("https://www.facebook.com/4")}});
    }
    m_sends.append(send);
    const QByteArray goodBody = Json({{"data", data}});
    // Sends are numbered from 1 in arrival order, troubled ones included; for example,
    // TroubleOnSend(2, Stall) stalls the second. A per-number trouble wins over RefuseEverySend,
    // and both come before the token check.
    if (const auto trouble = m_troubles.constFind(int(m_sends.size()));
        trouble != m_troubles.constEnd())
        return TroubleAnswer(*trouble, goodBody);
    if (m_everySend) return TroubleAnswer(*m_everySend, goodBody);
    // Any token other than the accepted one gets error code 190.
    if (send.accessToken != m_token)
        return ErrorAnswer(190, QStringLiteral("Error validating access token: Session has "
                                               "expired."));
    return {.body = goodBody};
}
