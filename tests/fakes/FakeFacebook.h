#pragma once

#include "FakeWebService.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <mutex>
#include <optional>

// Facebook's query endpoint on 127.0.0.1: POST /fql answers single queries and multi-queries
// from what the test set up (friends, photos per owner, the accepted token), and each send can be
// made to fail on purpose. Other Graph paths are scripted on Web() as on any fake web service.
class FakeFacebook {
public:
    // How a chosen send to /fql goes wrong.
    enum class Trouble {
        Error,    // Facebook's error object with status 400
        Stall,    // the first bytes of a good answer, then silence
        Garbage,  // status 200 with a body that is not JSON
    };
    // One request to /fql as it came.
    struct Send {
        QString accessToken;
        QString statement;     // the q field of a single query
        QStringList names;     // the query names of a multi-query, in order
        QList<qint64> owners;  // whose photos a multi-query asked for, in order
    };

    static constexpr const char* AcceptedToken = "token-of-the-fake";

    FakeFacebook();

    FakeWebService& Web() { return m_web; }
    // The base address to put into TILEVISTA_FACEBOOK_ADDRESS, with a trailing slash.
    QString Address() const { return m_web.Address(QStringLiteral("/")); }

    // Any other token is answered with the error of an expired token.
    void SetAcceptedToken(const QString& token);
    // The rows of the friends query.
    void SetFriends(const QJsonArray& rows);
    // count generated friends with uids firstUid, firstUid + 1...; each with a birthday.
    void AddFriends(int count, qint64 firstUid = 100000);
    // The photos of an owner, answered to its photos_<owner> query.
    void SetPhotos(qint64 owner, const QJsonArray& rows);
    // perOwner generated photos for each friend, each with five renditions on this fake.
    void GiveEachFriendPhotos(int perOwner);
    // The send with this number (1 for the first request to /fql) goes wrong.
    void TroubleOnSend(int sendNumber, Trouble trouble);
    // Every send from now on is answered with this error.
    void RefuseEverySend(Trouble trouble);

    QList<Send> Sends() const;
    QJsonArray Friends() const;

    // A generated photo row of an owner: object_id owner_index, created a minute before the one
    // before it, five renditions at /picture.jpg on this fake.
    QJsonObject PhotoRow(qint64 owner, int index) const;

private:
    FakeResponse Answer(const FakeRequest& request);

    FakeWebService m_web;
    mutable std::mutex m_mutex;
    QString m_token = QLatin1String(AcceptedToken);
    QJsonArray m_friends;
    QMap<qint64, QJsonArray> m_photos;
    QMap<int, Trouble> m_troubles;
    std::optional<Trouble> m_everySend;
    QList<Send> m_sends;
};
