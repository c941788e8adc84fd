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
// from what the test set up (friends, photos and albums per owner, the accepted token), and each
// send can be made to fail on purpose. The Graph paths of the post-photo window answer too: album
// creation (me/albums), photo uploads into an album (<album>/photos) or the account's photos
// (me/photos), the product page like (me/og.likes) and photo likes (<object>/likes), each recorded
// and each able to refuse. Other Graph paths are scripted on Web() as on any fake web service.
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

    // An album made through me/albums, as it came.
    struct AlbumCreation {
        QString accessToken;
        QString name;
        QString message;
    };
    // A photo posted to an album (or to "me"), as it came.
    struct PhotoUpload {
        QString album;
        QString accessToken;
        QString message;
        QByteArray fileName;
        QByteArray contentType;
        QByteArray bytes;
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

    // The albums of an owner, answered to the post window's albums_<owner> query; albums made
    // through me/albums are added to this owner's. Each album takes uploads at <object_id>/photos.
    void SetAlbums(qint64 owner, const QJsonArray& rows);
    static QJsonObject AlbumRow(const QString& name, const QString& objectId, int photoCount,
                                bool canUpload);
    // From now on album creations, uploads or photo likes are answered with Facebook's error
    // object with status 400 and this message; an empty message takes them again.
    void RefuseAlbumCreations(const QString& message);
    void RefusePhotoUploads(const QString& message);
    void RefusePhotoLikes(const QString& message);
    // Takes likes (POST) and unlikes (DELETE) of the photo at <object id>/likes.
    void TakeLikesOf(const QString& objectId);
    QList<AlbumCreation> AlbumCreations() const;
    QList<PhotoUpload> PhotoUploads() const;
    // "like <object id>" or "unlike <object id>" per request, in order.
    QStringList PhotoLikes() const;
    // The "object" of each product page like, in order.
    QStringList PageLikes() const;

    QList<Send> Sends() const;
    QJsonArray Friends() const;

    // A generated photo row of an owner: object_id owner_index, created a minute before the one
    // before it, five renditions at /picture.jpg on this fake.
    QJsonObject PhotoRow(qint64 owner, int index) const;

private:
    FakeResponse Answer(const FakeRequest& request);
    FakeResponse CreateAlbum(const FakeRequest& request);
    FakeResponse Upload(const QString& album, const FakeRequest& request);
    FakeResponse Like(const QString& objectId, const FakeRequest& request);
    // Takes uploads and likes for the album's object id (with the mutex held).
    void OpenAlbum(const QString& objectId);

    FakeWebService m_web;
    mutable std::mutex m_mutex;
    QString m_token = QLatin1String(AcceptedToken);
    QJsonArray m_friends;
    QMap<qint64, QJsonArray> m_photos;
    QMap<int, Trouble> m_troubles;
    std::optional<Trouble> m_everySend;
    QList<Send> m_sends;
    QMap<qint64, QJsonArray> m_albums;
    qint64 m_albumOwner = 0;
    int m_albumsMade = 0;
    QString m_albumRefusal, m_uploadRefusal, m_likeRefusal;
    QList<AlbumCreation> m_albumCreations;
    QList<PhotoUpload> m_uploads;
    QStringList m_photoLikes;
    QStringList m_pageLikes;
};
