#pragma once

#include "HttpClient.h"

#include <QString>

#include <atomic>

// What the user does on Facebook from the post-photo window, with an outcome the window can
// show: creating an album and uploading a photo into one.

struct FacebookPostOutcome {
    enum class Kind {
        Done,       // id holds the new object's id
        Refused,    // Facebook answered with its error; message holds its words
        NoAnswer,   // no usable answer (transport failure, time-out, not JSON, no id)
        FileGone,   // the photo file does not exist or cannot be read
        Cancelled,  // the stop request ended it
    };
    Kind kind = Kind::NoAnswer;
    QString id;
    QString message;
};

// Creates an album of the token's account: a multipart POST of access_token, name and, when not
// empty, message to "me/albums". Done only with status 200 and an id in the answer.
FacebookPostOutcome CreateFacebookAlbum(const QString& accessToken, const QString& name,
                                        const QString& message, const QString& userAgent,
                                        const std::atomic<bool>* stopFlag = nullptr);

// Uploads the file's bytes as they are on disk, with the message, into the album (the account's
// own photos when the album id is blank), reporting the bytes sent. The whole request is bounded
// by UploadTotalTimeoutMs; a line that stands still ends it sooner (the read time-out).
constexpr int UploadTotalTimeoutMs = 10 * 60 * 1000;
FacebookPostOutcome UploadFacebookPhoto(const QString& filePath, const QString& accessToken,
                                        const QString& message, const QString& albumId,
                                        const QString& userAgent,
                                        const std::atomic<bool>* stopFlag = nullptr,
                                        const HttpClient::UploadProgress& progress = {});
