#pragma once

#include "FacebookClient.h"
#include "FacebookRecords.h"
#include "FacebookUploads.h"
#include "ServiceRequestThread.h"

#include <QString>

#include <functional>

// The Facebook client's requests on threads of their own (ServiceRequestThread): each works on
// copies and hands its result to a callback on its context's thread.

// A Graph POST of form fields; the callback (optional) gets the decoded answer.
class TFacebookGraphThread final : public ServiceRequestThread {
public:
    using Callback = std::function<void(const TFacebookResponse&, const TFacebookAccount&)>;

    TFacebookGraphThread(QObject* context, const QString& userAgent,
                         const TFacebookAccount& account, const QString& path,
                         const HttpForm& extraFields, const QString& accessToken,
                         Callback callback = {});

private:
    void run() override;

    const TFacebookAccount m_account;
    const QString m_path;
    const HttpForm m_extraFields;
    const QString m_accessToken;
    const Callback m_callback;
};

// Likes or unlikes a photo whose new state the caller shows already. When Facebook does not take
// it (no 200 answer), the callback gets the state to go back to.
class TFacebookPhotoLikeThread final : public ServiceRequestThread {
public:
    // object id, data source key, the state that holds now
    using Reverted = std::function<void(const QString&, const QString&, bool)>;

    TFacebookPhotoLikeThread(QObject* context, const QString& userAgent, const QString& accessToken,
                             const QString& objectId, bool like, const QString& sourceKey,
                             Reverted reverted);

private:
    void run() override;

    const QString m_accessToken;
    const QString m_objectId;
    const bool m_like;
    const QString m_sourceKey;
    const Reverted m_reverted;
};

// The albums of the account itself, without covers.
class TFacebookAlbumsThread final : public ServiceRequestThread {
public:
    // The albums and, when they could not be read, why (empty after a good answer).
    using Callback = std::function<void(const TFacebookAccount&, const TFacebookAlbums&,
                                        const QString& problem)>;

    TFacebookAlbumsThread(QObject* context, const QString& userAgent,
                          const TFacebookAccount& account, Callback callback);

private:
    void run() override;

    const TFacebookAccount m_account;
    const Callback m_callback;
};

// Creates an album (CreateFacebookAlbum).
class TFacebookCreateAlbumThread final : public ServiceRequestThread {
public:
    using Callback = std::function<void(const FacebookPostOutcome&)>;

    TFacebookCreateAlbumThread(QObject* context, const QString& userAgent,
                               const QString& accessToken, const QString& name,
                               const QString& message, Callback callback);

private:
    void run() override;

    const QString m_accessToken;
    const QString m_name;
    const QString m_message;
    const Callback m_callback;
};

// Uploads a photo (UploadFacebookPhoto), reporting the bytes sent now and then and the outcome
// at the end.
class TFacebookPostPhotoThread final : public ServiceRequestThread {
public:
    struct Upload {
        QString filePath;
        QString accessToken;
        QString message;
        QString albumId;
    };
    using Progress = std::function<void(qint64 sent, qint64 total)>;
    using Callback = std::function<void(const FacebookPostOutcome&)>;

    TFacebookPostPhotoThread(QObject* context, const QString& userAgent, Upload upload,
                             Progress progress, Callback callback);

private:
    void run() override;

    const Upload m_upload;
    const Progress m_progress;
    const Callback m_callback;
};
