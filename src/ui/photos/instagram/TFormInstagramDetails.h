#pragma once

#include "InstagramDetailsDownloads.h"
#include "InstagramRecords.h"
#include "InstagramRequests.h"
#include "InstagramUsers.h"
#include "WindowRoutes.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>

class InstagramPictureView;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QUrl;
class QVBoxLayout;
class QGridLayout;
class QHBoxLayout;
class TDM;

// One Instagram photo with its author: the photo large, its caption, likers and comments, the
// author's profile, and the author's other photos of the same data source on a grid and a list
// page (hidden when the source has none). The user likes the photo, follows or unfollows the
// author and comments here; the requests go through the data module, which shows their outcome
// everywhere at once. A window opened on a user name alone first looks the user up, and closes
// with a hint when the service knows no such user. Nothing here waits on the network: the look-
// ups, the profile, the comment and the pictures come from workers.
class TFormInstagramDetails : public QDialog {
    Q_OBJECT
public:
    TFormInstagramDetails(TDM& dm, InstagramDetailsHost& host,
                          const InstagramDetailsRequest& request);
    ~TFormInstagramDetails() override;

    // The pauses of the profile worker between its attempts; before Start.
    void SetUserInfoPauses(QList<std::chrono::milliseconds> pauses) {
        m_userInfoPauses = std::move(pauses);
    }
    // The first showing: the look-up of a name, then the pages and the profile worker.
    void Start();

    // The media id shown (empty without a photo).
    QString MediaId() const { return m_hasPhoto ? m_photo.id : QString(); }
    const TInstagramPhoto& Photo() const { return m_photo; }
    const TInstagramUser& Author() const { return m_author; }
    void ShowPage(InstagramDetailsPage page);
    InstagramDetailsDownloads& Downloads() { return m_downloads; }

signals:
    // The first showing is through: the author is known and the pages are filled.
    void authorShown();
    // The profile worker has reported.
    void profileReported();
    // A comment request came back (sent or not).
    void commentReported(bool sent);

private:
    QString Text(const QString& suffix, const QStringList& placeholders = {}) const;
    void Build();
    QWidget* BuildInfoPage();
    QWidget* BuildPhotoTab();
    QWidget* BuildCommentsTab();
    QWidget* BuildControls();
    static QScrollArea* ScrollBox(const QString& name, QWidget* content);

    void SearchFound(const InstagramUserAnswer& answer);
    void ShowAuthorAndPhoto();
    void FillPhotoPage();
    void FillHeart();
    void FillLikesAndComments();
    void FillAuthor();
    void FillFollow();
    void FillAuthorPhotos();
    void StartUserInfo();
    void UserInfoReported(const InstagramUserAnswer& answer);
    QString FailureHint(InstagramStatus status) const;
    void Hint(const QString& text);

    void LinkClicked(const QUrl& link);
    void ToggleLike(const QString& mediaId);
    void ToggleFollow();
    void LikeChanged(const QString& mediaId, const QString& sourceKey, bool liked);
    void FollowChanged(const QString& accountId, const QString& userId, bool following);
    bool FollowsAuthor() const;
    void SendComment();
    void CancelComment();
    void CommentReported(InstagramStatus status, const QString& text);
    void SetCommentBusy(bool busy);
    void PictureDownloaded(const QString& address);
    void ShowAuthorPhoto(qsizetype index);
    void Step(int by);
    void TogglePlay();

    TDM& m_dm;
    InstagramDetailsHost& m_host;
    const TInstagramAccount m_account;
    const QString m_sourceKey;
    bool m_hasPhoto;
    TInstagramPhoto m_photo;
    TInstagramUser m_author;
    TInstagramPhotos m_authorPhotos;
    const InstagramDetailsPage m_firstPage;
    const QString m_imagesFolder;
    QList<std::chrono::milliseconds> m_userInfoPauses;
    InstagramDetailsDownloads m_downloads;
    InstagramRequests m_requests;
    QPointer<InstagramRequestThread> m_comment;
    QTimer m_timerPlay;

    QTabWidget* m_master = nullptr;
    QTabWidget* m_info = nullptr;
    InstagramPictureView* m_imageMaster = nullptr;
    QScrollArea* m_strip = nullptr;
    QLabel* m_date = nullptr;
    QTextBrowser* m_caption = nullptr;
    QWidget* m_captionDivider = nullptr;
    QLabel* m_userName = nullptr;
    QLabel* m_fullName = nullptr;
    InstagramPictureView* m_userPicture = nullptr;
    QLabel* m_photosCount = nullptr;
    QLabel* m_followersCount = nullptr;
    QLabel* m_followingCount = nullptr;
    QLabel* m_website = nullptr;
    QTextBrowser* m_bio = nullptr;
    QVBoxLayout* m_likes = nullptr;
    QVBoxLayout* m_comments = nullptr;
    QPlainTextEdit* m_commentText = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_cancelComment = nullptr;
    QProgressBar* m_commentBusy = nullptr;
    QLabel* m_commentStatus = nullptr;
    QToolButton* m_heart = nullptr;
    QPushButton* m_follow = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_playPause = nullptr;
    QToolButton* m_next = nullptr;
    QGridLayout* m_grid = nullptr;
    QVBoxLayout* m_list = nullptr;
    QHBoxLayout* m_stripRow = nullptr;
};
