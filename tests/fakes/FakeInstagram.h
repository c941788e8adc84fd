#pragma once

#include "FakeWebService.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One media item as the fake serves it; every field has a plain default.
struct FakeMedia {
    QString id;
    QString type = QStringLiteral("image");
    QString caption{};
    QStringList tags{};
    int likes = 0;
    int comments = 0;
    qint64 createdTime = 1700000000;  // Unix seconds
    QString userId = QStringLiteral("77");
    QString username = QStringLiteral("anna");
    QString fullName{};
    // The renditions' addresses; empty ones are left out of the answer.
    QString standard{}, low{}, thumbnail{};
    bool userHasLiked = false;
};

// One user of a follow list, a search or a profile (users/<id> answers with the counts too).
struct FakeUser {
    QString id;
    QString username;
    QString profilePicture{};
    int media = 0, followedBy = 0, follows = 0;
};

// One row of a tag search's answer.
struct FakeTag {
    QString name;
    qint64 mediaCount = 0;
};

// The photo service's interface on 127.0.0.1 (FakeWebService): media lists, follow lists in
// pages, relationships, likes and comments, each answered in the service's envelope; any of them
// can be made to fail, stall or send garbage instead. Point TILEVISTA_INSTAGRAM_ADDRESS at
// BaseAddress(). Endpoints are written as the client writes them ("media/popular").
class FakeInstagram {
public:
    FakeInstagram() = default;

    QString BaseAddress() const { return m_web.Address(QStringLiteral("/")); }
    FakeWebService& Web() { return m_web; }
    QList<FakeRequest> Requests() const { return m_web.Requests(); }
    // The requests to an endpoint, in order.
    QList<FakeRequest> RequestsTo(const QString& endpoint) const;

    // The endpoint answers OK with these media.
    void SetMedia(const QString& endpoint, const QList<FakeMedia>& media);
    // The follow list at the endpoint ("users/self/follows") in pages: the first at the endpoint,
    // each later one at the address that the page before gives as pagination.next_url.
    void SetFollowPages(const QString& endpoint, const QList<QList<FakeUser>>& pages);
    // Page index (0 is the first) of that follow list answers so instead.
    void SetFollowPageAnswer(const QString& endpoint, int page, const FakeResponse& response);
    // users/<target>/relationship answers OK with this data.outgoing_status.
    void SetRelationship(const QString& targetId, const QString& outgoingStatus);
    // users/search answers OK with these users, whatever it is asked (the query is in the log).
    void SetUserSearch(const QList<FakeUser>& users);
    // users/<id> answers OK with the user and its counts.
    void SetUserInfo(const FakeUser& user);
    // media/<id>/likes and media/<id>/comments answer OK with no data.
    void AcceptLikes(const QString& mediaId);
    void AcceptComments(const QString& mediaId);
    // tags/search answers OK with these tags, whatever it is asked.
    void SetTags(const QList<FakeTag>& tags);
    // The queries of the tag searches so far (the text after "?", as sent), in order.
    QByteArrayList TagQueries() const;
    // Any endpoint, as scripted.
    void Answer(const QString& endpoint, const FakeResponse& response);

    // Answers: OK with data; the error envelope (meta.code and meta.error_type, e.g. 400
    // "OAuthAccessTokenException" for an expired token) with the same HTTP status; the first
    // bytes of an OK answer and then silence; bytes that are not JSON.
    static QByteArray Envelope(const QJsonValue& data, const QString& nextUrl = {});
    static FakeResponse Error(int code, const QString& errorType);
    static FakeResponse Stalled();
    static FakeResponse Garbage();
    static QJsonObject MediaJson(const FakeMedia& media);

private:
    QString PagePath(const QString& endpoint, int page) const;

    FakeWebService m_web;
};
