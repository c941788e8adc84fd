/*
 * Details window for one Instagram photo and its author, or for an author alone when only a user
 * name is given. The constructor builds all widgets. Start then resolves a missing author id
 * through a search worker, and ShowAuthorAndPhoto fills the follow panel, the author's photos from
 * the data source, the photo page and the profile before asking for a fresh profile. Likes and
 * follows go through the data module, whose change signals update every open window on the same
 * source or account. Comment workers, downloads and requests belong to the window and are stopped
 * in its destructor.
 */
#include "TFormInstagramDetails.h"

#include "ControlNames.h"
#include "InstagramDetailsTexts.h"
#include "InstagramDetailsWindows.h"
#include "InstagramPictureView.h"
#include "NoticeBox.h"
#include "OpenableLink.h"
#include "TDM.h"
#include "TFrameInstagramDetailsComment.h"
#include "TFrameInstagramDetailsLike.h"
#include "TFrameInstagramDetailsList.h"
#include "TIGUserInfoThread.h"
#include "TIGUserSearchThread.h"
#include "TextUtilities.h"
#include "TranslateForm.h"
#include "WorkerPoolSize.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using namespace std::chrono_literals;

// Interval of the slideshow timer; each tick steps one photo forward.
constexpr int PlayStepMs = 3000;
constexpr int GridColumns = 5;
constexpr int GridCellPx = 150;
// Bound handed to StopAll when the window is destroyed.
constexpr auto StopBound = 3000ms;
// The follow panel's grounds: the account follows the author, or not yet.
const QColor FollowingColour(0x3c, 0x9a, 0x5f);
const QColor FollowColour(0x3f, 0x72, 0x9b);

// Label whose text is set at run time. Plain text format shows names, counts and dates exactly as
// they come, never as markup.
QLabel* LiveLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setProperty("tag", -1);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Read-only HTML viewer that follows no link itself; clicks arrive as anchorClicked and are
// handled by LinkClicked.
QTextBrowser* HtmlViewer(const QString& name, QWidget* parent) {
    auto* viewer = new QTextBrowser(parent);
    viewer->setObjectName(name);
    viewer->setOpenLinks(false);
    viewer->setOpenExternalLinks(false);
    viewer->setFrameShape(QFrame::NoFrame);
    viewer->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return viewer;
}

// Empties a layout from the front, deleting each item's widget along with the item. A spacer or
// nested layout item has no widget, so only the item is deleted.
void Clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}  // namespace

// Copies what it needs from the request and builds every widget. Nothing is fetched until Start,
// which the opener calls after placing and showing the window.
TFormInstagramDetails::TFormInstagramDetails(TDM& dm, InstagramDetailsHost& host,
                                             const InstagramDetailsRequest& request)
    : m_dm(dm),
      m_host(host),
      m_account(request.account),
      m_sourceKey(request.dataSourceGuid),
      m_hasPhoto(request.hasPhoto),
      m_photo(request.photo),
      m_author(request.hasPhoto ? request.photo.user : TInstagramUser{}),
      m_firstPage(request.page),
      m_imagesFolder(dm.Folders().instagramImages),
      m_userInfoPauses(TIGUserInfoThread::DefaultPauses()),
      m_downloads(dm.Folders().instagramImages, dm.Identity().versionedTitle,
                  PhotoWorkerCount(dm.Settings())) {
    // An author-only request has an empty author except for the user name, so Start must search
    // for the id.
    if (!m_hasPhoto) m_author.username = request.userName;
    setObjectName(QStringLiteral("TFormInstagramDetails"));
    // The window deletes itself when closed; the host's list holds QPointers that then turn null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint);
    Build();
    TranslateForm(this, dm.Languages());
    NameControls(this);
    m_timerPlay.setInterval(PlayStepMs);
    // The timer steps forward only; Step wraps from the last photo back to the first.
    connect(&m_timerPlay, &QTimer::timeout, this, [this] { Step(1); });
    connect(&m_downloads, &InstagramDetailsDownloads::downloaded, this,
            &TFormInstagramDetails::PictureDownloaded);
    // A like and its revert both land in LikeChanged, which copies the state into the photos this
    // window holds.
    connect(&dm, &TDM::instagramLikeChanged, this, &TFormInstagramDetails::LikeChanged);
    connect(&dm, &TDM::instagramLikeReverted, this, &TFormInstagramDetails::LikeChanged);
    connect(&dm, &TDM::instagramFollowChanged, this, &TFormInstagramDetails::FollowChanged);
}

// The timer stops first so no step runs during teardown; downloads and then workers follow.
TFormInstagramDetails::~TFormInstagramDetails() {
    m_timerPlay.stop();
    m_downloads.Stop();
    m_requests.StopAll(StopBound);
}

// Translation keys carry the form's name. For example, suffix Messages.HashTag looks up
// TFormInstagramDetails.Messages.HashTag.
QString TFormInstagramDetails::Text(const QString& suffix, const QStringList& placeholders) const {
    return m_dm.Translate(QStringLiteral("TFormInstagramDetails.") + suffix, placeholders);
}

// The content is resized to the box, so it only scrolls when its minimum size exceeds the visible
// area.
QScrollArea* TFormInstagramDetails::ScrollBox(const QString& name, QWidget* content) {
    auto* box = new QScrollArea;
    box->setObjectName(name);
    box->setWidgetResizable(true);
    box->setWidget(content);
    // Arrows and page keys scroll the box that has the focus; the wheel the one under the mouse.
    box->setFocusPolicy(Qt::StrongFocus);
    // One arrow press scrolls one line of the box's font.
    box->verticalScrollBar()->setSingleStep(box->fontMetrics().height());
    return box;
}

// Master tabs in fixed order: 0 info, 1 grid, 2 list. ShowPage, ShowAuthorPhoto and
// FillAuthorPhotos address them by these indexes, so adding a tab in between would shift them.
void TFormInstagramDetails::Build() {
    m_master = new QTabWidget(this);
    m_master->setObjectName(QStringLiteral("PageControlMaster"));
    m_master->setDocumentMode(true);
    m_master->addTab(BuildInfoPage(), {});

    auto* gridContent = new QWidget;
    m_grid = new QGridLayout(gridContent);
    m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* gridBox = ScrollBox(QStringLiteral("ScrollBoxPhotosGrid"), gridContent);
    auto* gridPage = new QWidget;
    gridPage->setObjectName(QStringLiteral("TabSheetPhotosGrid"));
    (new QVBoxLayout(gridPage))->addWidget(gridBox);
    m_master->addTab(gridPage, {});

    auto* listContent = new QWidget;
    m_list = new QVBoxLayout(listContent);
    m_list->setAlignment(Qt::AlignTop);
    auto* listBox = ScrollBox(QStringLiteral("ScrollBoxPhotosList"), listContent);
    auto* listPage = new QWidget;
    listPage->setObjectName(QStringLiteral("TabSheetPhotosList"));
    (new QVBoxLayout(listPage))->addWidget(listBox);
    m_master->addTab(listPage, {});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_master);
    // Grid cells of 150 pixels in five columns with even gaps fill this width.
    const int gap = 10;
    // Example: 5 x 150 + 6 x 10 = 810, plus the vertical scroll bar's width and 4 more pixels, so
    // five cells fit without a horizontal scroll bar.
    gridBox->setMinimumWidth(GridColumns * GridCellPx + (GridColumns + 1) * gap +
                             gridBox->verticalScrollBar()->sizeHint().width() + 4);
    m_grid->setHorizontalSpacing(gap);
    m_grid->setVerticalSpacing(gap);
}

// The left three fifths hold the big picture over a strip of thumbnails. The right two fifths hold
// the info tabs over the controls row.
QWidget* TFormInstagramDetails::BuildInfoPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetInfo"));
    m_imageMaster = new InstagramPictureView(QSize(560, 520), page);
    m_imageMaster->setObjectName(QStringLiteral("ImageMaster"));

    auto* stripContent = new QWidget;
    m_stripRow = new QHBoxLayout(stripContent);
    m_stripRow->setContentsMargins(0, 0, 0, 0);
    m_stripRow->setAlignment(Qt::AlignLeft);
    m_strip = ScrollBox(QStringLiteral("JvScrollBoxInfo"), stripContent);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Half-size cells of 75 pixels, plus the horizontal scroll bar's height and 6 pixels, so a
    // thumbnail row never needs a vertical scroll.
    m_strip->setFixedHeight(GridCellPx / 2 + m_strip->horizontalScrollBar()->sizeHint().height() +
                            6);

    auto* left = new QVBoxLayout;
    left->addWidget(m_imageMaster, 1);
    left->addWidget(m_strip);

    // Info tabs in fixed order: 0 photo, 1 likes, 2 comments. FillHeart, FillPhotoPage and
    // ShowPage address them by index.
    m_info = new QTabWidget(page);
    m_info->setObjectName(QStringLiteral("PageControlInfo"));
    m_info->addTab(BuildPhotoTab(), {});
    auto* likesContent = new QWidget;
    m_likes = new QVBoxLayout(likesContent);
    m_likes->setAlignment(Qt::AlignTop);
    auto* likesPage = new QWidget;
    likesPage->setObjectName(QStringLiteral("TabSheetInfoLikes"));
    (new QVBoxLayout(likesPage))
        ->addWidget(ScrollBox(QStringLiteral("ScrollBoxInfoLikes"), likesContent));
    m_info->addTab(likesPage, {});
    m_info->addTab(BuildCommentsTab(), {});

    auto* right = new QVBoxLayout;
    right->addWidget(m_info, 1);
    right->addWidget(BuildControls());

    auto* row = new QHBoxLayout(page);
    row->addLayout(left, 3);
    row->addLayout(right, 2);
    return page;
}

QWidget* TFormInstagramDetails::BuildPhotoTab() {
    auto* content = new QWidget;
    m_date = LiveLabel(QStringLiteral("LabelPhoto_created_time"), content);
    m_date->setAlignment(Qt::AlignRight);
    m_date->setStyleSheet(QStringLiteral("color: gray; font-weight: bold"));
    m_caption = HtmlViewer(QStringLiteral("HtmlViewerInfoPhoto_text"), content);
    // Keeps room for about four lines of caption even when the layout is tight.
    m_caption->setMinimumHeight(m_caption->fontMetrics().height() * 4);
    connect(m_caption, &QTextBrowser::anchorClicked, this, &TFormInstagramDetails::LinkClicked);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    m_captionDivider = divider;

    m_userName = LiveLabel(QStringLiteral("LabelInfoUser_username"), content);
    QFont bold = m_userName->font();
    bold.setBold(true);
    m_userName->setFont(bold);
    m_fullName = LiveLabel(QStringLiteral("LabelInfoUser_full_name"), content);
    m_userPicture = new InstagramPictureView(QSize(150, 150), content);
    m_userPicture->setObjectName(QStringLiteral("ImageInfoUser"));
    m_userPicture->setFixedSize(150, 150);

    auto* counts = new QGridLayout;
    // Each count is a bold value, right-aligned in column 0, with its caption label in column 1 on
    // the same row.
    const auto count = [&](const QString& name, const QString& captionName, int row) {
        QLabel* value = LiveLabel(name, content);
        value->setFont(bold);
        auto* caption = new QLabel(content);
        caption->setObjectName(captionName);
        counts->addWidget(value, row, 0, Qt::AlignRight);
        counts->addWidget(caption, row, 1);
        return value;
    };
    m_photosCount = count(QStringLiteral("LabelInfoUserPhotosCount"),
                          QStringLiteral("LabelInfoUserPhotosCaption"), 0);
    m_followersCount = count(QStringLiteral("LabelInfoUserFollowersCount"),
                             QStringLiteral("LabelInfoUserFollowersCaption"), 1);
    m_followingCount = count(QStringLiteral("LabelInfoUserFollowingCount"),
                             QStringLiteral("LabelInfoUserFollowingCaption"), 2);
    // Row 3 takes the spare height, so the three counts stay at the top beside the author picture.
    counts->setRowStretch(3, 1);

    // Rich text lets FillAuthor make the website a link. Activation goes to LinkClicked rather
    // than opening anything directly.
    m_website = new QLabel(content);
    m_website->setObjectName(QStringLiteral("LabelInfoUser_website"));
    m_website->setProperty("tag", -1);
    m_website->setTextFormat(Qt::RichText);
    m_website->setOpenExternalLinks(false);
    m_website->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_website, &QLabel::linkActivated, this,
            [this](const QString& link) { LinkClicked(QUrl(link)); });
    m_bio = HtmlViewer(QStringLiteral("HtmlViewerInfoUser_bio"), content);
    m_bio->setStyleSheet(QStringLiteral("color: gray"));
    QFont small = m_bio->font();
    small.setPointSize(8);
    m_bio->setFont(small);
    m_bio->setMinimumHeight(m_bio->fontMetrics().height() * 3);
    connect(m_bio, &QTextBrowser::anchorClicked, this, &TFormInstagramDetails::LinkClicked);

    auto* author = new QHBoxLayout;
    author->addWidget(m_userPicture, 0, Qt::AlignTop);
    author->addLayout(counts, 1);

    auto* layout = new QVBoxLayout(content);
    layout->addWidget(m_date);
    layout->addWidget(m_caption, 2);
    layout->addWidget(m_captionDivider);
    layout->addWidget(m_userName);
    layout->addWidget(m_fullName);
    layout->addLayout(author);
    layout->addWidget(m_website);
    layout->addWidget(m_bio, 1);
    content->setObjectName(QStringLiteral("TabSheetInfoPhoto"));
    return content;
}

// The comments list scrolls above a four-line editor. Send, Cancel and an indeterminate bar sit
// below it; the busy parts show only while a comment is being sent.
QWidget* TFormInstagramDetails::BuildCommentsTab() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetInfoComments"));
    auto* commentsContent = new QWidget;
    m_comments = new QVBoxLayout(commentsContent);
    m_comments->setAlignment(Qt::AlignTop);
    auto* box = ScrollBox(QStringLiteral("ScrollBoxInfoComments"), commentsContent);

    auto* label = new QLabel(page);
    label->setObjectName(QStringLiteral("LabelInfoCommentsText"));
    m_commentText = new QPlainTextEdit(page);
    m_commentText->setObjectName(QStringLiteral("MemoInfoCommentsText"));
    m_commentText->setTabChangesFocus(true);
    // Fixed at four lines of its font, so the list above takes all the spare height.
    m_commentText->setFixedHeight(m_commentText->fontMetrics().height() * 4);
    label->setBuddy(m_commentText);
    m_send = new QPushButton(page);
    m_send->setObjectName(QStringLiteral("ButtonInfoCommentsSend"));
    // Send starts disabled. The textChanged handler enables it only for non-blank text while no
    // comment is on its way.
    m_send->setEnabled(false);
    m_send->setDefault(true);
    m_cancelComment = new QPushButton(page);
    m_cancelComment->setObjectName(QStringLiteral("ButtonInfoCommentsCancel"));
    m_cancelComment->setVisible(false);
    m_commentBusy = new QProgressBar(page);
    m_commentBusy->setObjectName(QStringLiteral("ProgressBarInfoComments"));
    // A range of 0 to 0 makes the bar an endless busy indicator instead of a percentage.
    m_commentBusy->setRange(0, 0);
    m_commentBusy->setTextVisible(false);
    m_commentBusy->setVisible(false);
    m_commentStatus = LiveLabel(QStringLiteral("LabelInfoCommentsStatus"), page);
    m_commentStatus->setWordWrap(true);
    m_commentStatus->setVisible(false);
    connect(m_commentText, &QPlainTextEdit::textChanged, this, [this] {
        // Also guards against a second send while m_comment still points at a running worker.
        m_send->setEnabled(!m_comment && !m_commentText->toPlainText().trimmed().isEmpty());
    });
    connect(m_send, &QPushButton::clicked, this, &TFormInstagramDetails::SendComment);
    connect(m_cancelComment, &QPushButton::clicked, this, &TFormInstagramDetails::CancelComment);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_commentBusy, 1);
    buttons->addStretch();
    buttons->addWidget(m_cancelComment);
    buttons->addWidget(m_send);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box, 1);
    layout->addWidget(label);
    layout->addWidget(m_commentText);
    layout->addWidget(m_commentStatus);
    layout->addLayout(buttons);
    return page;
}

QWidget* TFormInstagramDetails::BuildControls() {
    auto* controls = new QWidget;
    const auto toolButton = [controls](const QString& name) {
        auto* button = new QToolButton(controls);
        button->setObjectName(name);
        button->setProperty("tag", -1);  // a picture or a glyph, named by its hint
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    };
    m_heart = toolButton(QStringLiteral("ImagePlusInfoLike"));
    QFont large = m_heart->font();
    // 1.8 times the normal point size, so the heart glyph reads as an icon.
    large.setPointSizeF(large.pointSizeF() * 1.8);
    m_heart->setFont(large);
    // Acts only while a photo is shown; an author-only window hides the heart in FillPhotoPage.
    connect(m_heart, &QToolButton::clicked, this, [this] {
        if (m_hasPhoto) ToggleLike(m_photo.id);
    });
    m_follow = new QPushButton(controls);
    m_follow->setObjectName(QStringLiteral("PanelFollowFollowing"));
    m_follow->setProperty("tag", -1);
    m_follow->setFlat(true);
    // The filled background lets the style sheet set in FillFollow colour the whole button.
    m_follow->setAutoFillBackground(true);
    connect(m_follow, &QPushButton::clicked, this, &TFormInstagramDetails::ToggleFollow);
    m_previous = toolButton(QStringLiteral("ImagePlusInfoPrevious"));
    m_previous->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    connect(m_previous, &QToolButton::clicked, this, [this] { Step(-1); });
    m_playPause = toolButton(QStringLiteral("ImagePlusInfoPlayPause"));
    m_playPause->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    connect(m_playPause, &QToolButton::clicked, this, &TFormInstagramDetails::TogglePlay);
    m_next = toolButton(QStringLiteral("ImagePlusInfoNext"));
    m_next->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    connect(m_next, &QToolButton::clicked, this, [this] { Step(1); });

    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_heart);
    row->addWidget(m_follow, 1);
    row->addWidget(m_previous);
    row->addWidget(m_playPause);
    row->addWidget(m_next);
    return controls;
}

// Runs once, after the window is placed. It either waits for a user search or goes straight to
// ShowAuthorAndPhoto.
void TFormInstagramDetails::Start() {
    // A hint that a translation leaves without a caption still names the picture buttons.
    for (QToolButton* button : {m_heart, m_previous, m_playPause, m_next}) {
        const QString hint = Text(button->objectName() + QStringLiteral(".Hint"));
        button->setToolTip(hint);
        button->setAccessibleName(hint);
    }
    // Starts on the info page; ShowAuthorAndPhoto later turns to the requested page.
    m_master->setCurrentIndex(0);
    setWindowTitle(m_author.username);
    // A name without an id is looked up first and the answer continues in SearchFound. An author
    // with neither id nor name goes to ShowAuthorAndPhoto, which reports it and closes.
    if (m_author.id.isEmpty() && !m_author.username.isEmpty()) {
        auto* search = new TIGUserSearchThread(
            this, m_dm.Identity().versionedTitle, m_account.access_token, m_author.username,
            [this](const InstagramUserAnswer& answer) { SearchFound(answer); });
        m_requests.Launch(search);
        return;
    }
    ShowAuthorAndPhoto();
}

void TFormInstagramDetails::SearchFound(const InstagramUserAnswer& answer) {
    if (!answer.user) {
        // Ok with no user means no match and is reported by name; any other status gives its
        // failure text.
        Hint(answer.status == InstagramStatus::Ok
                 ? m_dm.Translate(QStringLiteral("General.Instagram.UserNotFound"),
                                  {QStringLiteral("<#username>=") + m_author.username})
                 : FailureHint(answer.status));
        // Closed from the event loop, outside the worker's hand-over.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    // The found user replaces the whole author, so the id needed by the follow panel and photo
    // lookup is now set.
    m_author = *answer.user;
    ShowAuthorAndPhoto();
}

// Order matters: the author's photos must be loaded before ShowPage, which checks whether any
// exist before choosing the grid or list page. The profile refresh starts last and updates the
// author fields when its answer comes back.
void TFormInstagramDetails::ShowAuthorAndPhoto() {
    if (m_author.id.isEmpty()) {
        Hint(m_dm.Translate(QStringLiteral("General.Instagram.UserNotFound"),
                            {QStringLiteral("<#username>=") + m_author.username}));
        // Closed from the event loop rather than at once, like in SearchFound.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    FillFollow();
    FillAuthorPhotos();
    FillPhotoPage();
    FillAuthor();
    ShowPage(m_firstPage);
    StartUserInfo();
    emit authorShown();
}

// A grid or list request falls back to the info page when the author has no photos in the source.
// A comments request falls back to the photo tab when no photo is shown.
void TFormInstagramDetails::ShowPage(InstagramDetailsPage page) {
    const bool hasPhotos = !m_authorPhotos.isEmpty();
    switch (page) {
        case InstagramDetailsPage::PhotosGrid:
        case InstagramDetailsPage::PhotosList:
            if (hasPhotos) {
                m_master->setCurrentIndex(page == InstagramDetailsPage::PhotosGrid ? 1 : 2);
                return;
            }
            break;
        case InstagramDetailsPage::Comments:
            m_master->setCurrentIndex(0);
            // Focus goes to the editor so the user can type a comment right away.
            m_info->setCurrentIndex(m_hasPhoto ? 2 : 0);
            if (m_hasPhoto) m_commentText->setFocus();
            return;
        case InstagramDetailsPage::PhotoInfo:
            break;
    }
    m_master->setCurrentIndex(0);
    m_info->setCurrentIndex(0);
}

// Fills or hides everything tied to the shown photo. Without a photo, the big picture, heart,
// likes and comments tabs, date and caption are hidden and their contents cleared, leaving the
// author details alone.
void TFormInstagramDetails::FillPhotoPage() {
    m_imageMaster->setVisible(m_hasPhoto);
    m_info->setTabVisible(1, m_hasPhoto);
    m_info->setTabVisible(2, m_hasPhoto);
    m_heart->setVisible(m_hasPhoto);
    if (!m_hasPhoto) {
        setWindowTitle(m_author.username);
        m_date->clear();
        m_date->setVisible(false);
        m_caption->clear();
        m_caption->setVisible(false);
        m_captionDivider->setVisible(false);
        Clear(m_likes);
        Clear(m_comments);
        return;
    }
    FillHeart();
    // picture.shown goes to the big view and picture.wanted, when set, is queued as the larger
    // photo. With nothing to show yet, both smaller sizes are queued as well. PictureDownloaded
    // works the picture out again as each download arrives.
    const InstagramDetailsPicture picture = InstagramDetailsPictureOf(m_photo, m_imagesFolder);
    m_imageMaster->SetFile(picture.shown);
    m_imageMaster->setToolTip(m_photo.info_text);
    if (!picture.wanted.isEmpty())
        m_downloads.Queue(picture.wanted, InstagramDetailsDownloads::Kind::LargerPhoto);
    if (picture.shown.isEmpty())
        for (const QString& smaller :
             {m_photo.images.low_resolution.url, m_photo.images.thumbnail.url})
            m_downloads.Queue(smaller, InstagramDetailsDownloads::Kind::Other);
    setWindowTitle(InstagramDetailsCaption(m_photo));
    m_date->setText(InstagramDetailsDate(m_photo));
    m_date->setVisible(true);
    // The caption is text: every character shows as typed, and only the words the markup makes
    // into links act.
    const bool hasCaption = !m_photo.caption.text.isEmpty();
    // Only a non-empty caption is turned into markup; an empty one hides the viewer and the
    // divider below it.
    m_caption->setHtml(hasCaption ? ViewerLinkMarkup(m_photo.caption.text) : QString());
    m_caption->setVisible(hasCaption);
    m_captionDivider->setVisible(hasCaption);
    FillLikesAndComments();
}

// U+2665 is a filled heart for liked and U+2661 an outline for not liked. The likes and comments
// tab captions take the shown photo's counts. Every grid, list and strip entry gets fresh counts
// and a like hint from the author's photo with its media id.
void TFormInstagramDetails::FillHeart() {
    const bool liked = m_hasPhoto && m_photo.user_has_liked;
    m_heart->setText(liked ? QStringLiteral("\u2665") : QStringLiteral("\u2661"));
    m_heart->setStyleSheet(liked ? QStringLiteral("color: #d62f3d")
                                 : QStringLiteral("color: gray"));
    m_heart->setProperty("liked", liked);
    m_info->setTabText(1, Text(QStringLiteral("TabSheetInfoLikes.Caption"),
                               {QStringLiteral("<#likes>=%1").arg(m_photo.likes.count)}));
    m_info->setTabText(2, Text(QStringLiteral("TabSheetInfoComments.Caption"),
                               {QStringLiteral("<#comments>=%1").arg(m_photo.comments.count)}));
    // Each entry is compared with each author photo; an entry whose id is not among them keeps
    // what it had.
    for (auto* entry : findChildren<TFrameInstagramDetailsList*>())
        for (const TInstagramPhoto& photo : std::as_const(m_authorPhotos))
            if (photo.id == entry->MediaId())
                entry->ShowLikes(
                    photo,
                    Text(QStringLiteral("TFrameInstagramDetailsList.Counts"),
                         {QStringLiteral("<#likes>=") + ShortCount(photo.likes.count),
                          QStringLiteral("<#comments>=") + ShortCount(photo.comments.count)}),
                    Text(photo.user_has_liked ? QStringLiteral("ButtonUnlike.Hint")
                                              : QStringLiteral("ButtonLike.Hint")));
}

// Rebuilds both lists from the shown photo and queues each liker's and commenter's profile
// picture.
void TFormInstagramDetails::FillLikesAndComments() {
    Clear(m_likes);
    Clear(m_comments);
    // The last entry first, each named by its index.
    for (qsizetype i = m_photo.likes.data.size() - 1; i >= 0; --i) {
        const TInstagramUserSimple& user = m_photo.likes.data[i];
        auto* frame = new TFrameInstagramDetailsLike(user, m_imagesFolder);
        frame->setObjectName(QStringLiteral("TFrameInstagramDetailsLike%1").arg(i));
        m_likes->addWidget(frame);
        m_downloads.Queue(user.profile_picture, InstagramDetailsDownloads::Kind::Likers);
    }
    // Example: three comments add frames Comment2, Comment1 and Comment0 from top to bottom. A
    // comment appended by CommentReported therefore shows first.
    for (qsizetype i = m_photo.comments.data.size() - 1; i >= 0; --i) {
        const TInstagramPhotoCommentsData& comment = m_photo.comments.data[i];
        auto* frame = new TFrameInstagramDetailsComment(comment, m_imagesFolder);
        frame->setObjectName(QStringLiteral("TFrameInstagramDetailsComment%1").arg(i));
        m_comments->addWidget(frame);
        m_downloads.Queue(comment.from.profile_picture,
                          InstagramDetailsDownloads::Kind::Commenters);
    }
}

void TFormInstagramDetails::FillAuthor() {
    m_userName->setText(m_author.username);
    m_fullName->setText(m_author.full_name);
    m_fullName->setVisible(!m_author.full_name.isEmpty());
    // An empty path leaves the view showing only its ground. In that case the picture is queued
    // and set by PictureDownloaded when it arrives.
    const QString picture = CachedInstagramPicture(m_author.profile_picture, m_imagesFolder);
    m_userPicture->SetFile(picture);
    if (picture.isEmpty())
        m_downloads.Queue(m_author.profile_picture, InstagramDetailsDownloads::Kind::AuthorPicture);
    m_photosCount->setText(ShortCount(m_author.media));
    m_followersCount->setText(ShortCount(m_author.followed_by));
    m_followingCount->setText(ShortCount(m_author.follows));
    // A website that OpenableLink accepts becomes a link whose href is url_ followed by the
    // percent-encoded address. Percent-encoding every reserved character means no quote or angle
    // bracket of the address can end the attribute. Anything else is shown escaped as plain text.
    const QUrl website = OpenableLink(m_author.website);
    m_website->setText(website.isEmpty() ? m_author.website.toHtmlEscaped()
                                         : QStringLiteral("<a href=\"url_%1\" style=\"color: "
                                                          "#1a55b0; font-weight: bold\">%2</a>")
                                               .arg(QString::fromLatin1(QUrl::toPercentEncoding(
                                                        QString::fromLatin1(website.toEncoded()))),
                                                    m_author.website.toHtmlEscaped()));
    m_website->setVisible(!m_author.website.isEmpty());
    m_bio->setHtml(ViewerLinkMarkup(m_author.bio));
    m_bio->setVisible(!m_author.bio.isEmpty());
}

// Reads the account's follow state from the data module on every call, so a follow changed in
// another window shows here. An account no longer found counts as not following.
bool TFormInstagramDetails::FollowsAuthor() const {
    TInstagramAccount account;
    return m_dm.FindInstagramAccount(m_account.id, account) &&
           TDM::InstagramFollows(account, m_author.id);
}

void TFormInstagramDetails::FillFollow() {
    const bool following = FollowsAuthor();
    m_follow->setText(m_dm.Translate(following ? QStringLiteral("General.Instagram.Following")
                                               : QStringLiteral("General.Instagram.Follow")));
    m_follow->setAccessibleName(m_follow->text());
    // The following property mirrors the state for style sheets and tests. The colour itself comes
    // from the style sheet below.
    m_follow->setProperty("following", following);
    m_follow->setStyleSheet(
        QStringLiteral("QPushButton { color: white; font-weight: bold; background: %1; "
                       "padding: 4px 10px; border-radius: 3px }")
            .arg((following ? FollowingColour : FollowColour).name()));
}

// Rebuilds three views of the author's photos from the data source: grid cells five to a row, list
// rows and half-size strip thumbnails. All three are connected to the same chosen and like
// handlers. A missing source or an author without photos hides the photo tabs, the tab bar, the
// strip and the step buttons.
void TFormInstagramDetails::FillAuthorPhotos() {
    m_authorPhotos.clear();
    if (const TDataSourceList* entry = m_dm.FindDataSource(m_sourceKey))
        m_authorPhotos = InstagramAuthorPhotos(entry->instagramPhotos, m_author.id);
    Clear(m_stripRow);
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    Clear(m_list);
    const bool hasPhotos = !m_authorPhotos.isEmpty();
    m_master->setTabVisible(1, hasPhotos);
    m_master->setTabVisible(2, hasPhotos);
    m_master->tabBar()->setVisible(hasPhotos);
    m_strip->setVisible(hasPhotos);
    for (QToolButton* button : {m_previous, m_playPause, m_next}) button->setVisible(hasPhotos);
    m_master->setTabText(1, Text(QStringLiteral("TabSheetPhotosGrid.Caption")));
    m_master->setTabText(2, Text(QStringLiteral("TabSheetPhotosList.Caption")));
    for (qsizetype i = 0; i < m_authorPhotos.size(); ++i) {
        const TInstagramPhoto& photo = m_authorPhotos[i];
        auto* cell = new TFrameInstagramDetailsList(photo, TFrameInstagramDetailsList::Shape::Grid,
                                                    m_imagesFolder);
        cell->setObjectName(QStringLiteral("TFrameInstagramDetailsGrid%1").arg(i));
        // Example: photo 7 goes to row 7 / 5 = 1, column 7 % 5 = 2.
        m_grid->addWidget(cell, int(i / GridColumns), int(i % GridColumns));
        auto* row = new TFrameInstagramDetailsList(photo, TFrameInstagramDetailsList::Shape::List,
                                                   m_imagesFolder);
        row->setObjectName(QStringLiteral("TFrameInstagramDetailsList%1").arg(i));
        m_list->addWidget(row);
        auto* thumb = new TFrameInstagramDetailsList(photo, TFrameInstagramDetailsList::Shape::Grid,
                                                     m_imagesFolder);
        thumb->setFixedSize(GridCellPx / 2, GridCellPx / 2);
        // The picture view inside the entry is fixed to the same half size as the entry itself.
        thumb->findChild<InstagramPictureView*>()->setFixedSize(GridCellPx / 2, GridCellPx / 2);
        m_stripRow->addWidget(thumb);
        for (TFrameInstagramDetailsList* entry : {cell, row, thumb}) {
            connect(entry, &TFrameInstagramDetailsList::chosen, this, [this](const QString& id) {
                // Looks the photo up by id at click time, so the index stays right after the list
                // is rebuilt. An id not found is ignored by ShowAuthorPhoto.
                ShowAuthorPhoto(IndexOfMedia(m_authorPhotos, id));
            });
            connect(entry, &TFrameInstagramDetailsList::likeClicked, this,
                    &TFormInstagramDetails::ToggleLike);
        }
        // The thumbnail address is used when it has one, otherwise the low-resolution one.
        m_downloads.Queue(!photo.images.thumbnail.url.isEmpty() ? photo.images.thumbnail.url
                                                                : photo.images.low_resolution.url,
                          InstagramDetailsDownloads::Kind::AuthorPhotos);
    }
    // Fills the counts and like hints of the entries just created.
    FillHeart();
}

// Owned by m_requests like every other worker; the answer comes back in UserInfoReported.
void TFormInstagramDetails::StartUserInfo() {
    m_requests.Launch(new TIGUserInfoThread(
        this, m_dm.Identity().versionedTitle, m_account.access_token, m_author.id,
        [this](const InstagramUserAnswer& answer) { UserInfoReported(answer); }, m_userInfoPauses));
}

// Counts, bio and website are always replaced. The full name and picture are kept when the answer
// leaves them empty. A failure shows a hint but keeps what was shown. profileReported is emitted
// in both cases.
void TFormInstagramDetails::UserInfoReported(const InstagramUserAnswer& answer) {
    if (answer.user) {
        const TInstagramUser& user = *answer.user;
        m_author.media = user.media;
        m_author.followed_by = user.followed_by;
        m_author.follows = user.follows;
        m_author.bio = user.bio;
        m_author.website = user.website;
        if (!user.full_name.isEmpty()) m_author.full_name = user.full_name;
        if (!user.profile_picture.isEmpty()) m_author.profile_picture = user.profile_picture;
        FillAuthor();
    } else {
        Hint(FailureHint(answer.status));
    }
    emit profileReported();
}

// Three statuses have their own text. Every other one, Ok included, shares the general failure
// text.
QString TFormInstagramDetails::FailureHint(InstagramStatus status) const {
    switch (status) {
        case InstagramStatus::TokenRejected:
            return m_dm.Translate(QStringLiteral("General.Instagram.OAuthAccessTokenException"));
        case InstagramStatus::NotAllowed:
            return m_dm.Translate(QStringLiteral("General.Instagram.APINotAllowedError"));
        case InstagramStatus::BadParameter:
            return m_dm.Translate(QStringLiteral("General.Instagram.OAuthParameterException"));
        case InstagramStatus::Ok:
        case InstagramStatus::OtherError:
        case InstagramStatus::RateLimited:
        case InstagramStatus::ServiceUnavailable:
            break;
    }
    return m_dm.Translate(QStringLiteral("General.Instagram.RequestFailed"));
}

// A host without a hint handler drops the text.
void TFormInstagramDetails::Hint(const QString& text) {
    if (m_host.hint) m_host.hint(text);
}

// Dispatches on the prefix that ViewerLinkOf splits off the clicked address: a mention opens
// another window, a hashtag shows a notice, and a web or mail address opens in the desktop's
// handler. Other prefixes do nothing.
void TFormInstagramDetails::LinkClicked(const QUrl& link) {
    const ViewerLink clicked = ViewerLinkOf(link);
    if (clicked.prefix == QLatin1String("at_")) {
        InstagramDetailsRequest request;
        request.account = m_account;
        request.dataSourceGuid = m_sourceKey;
        // This request carries no photo, so the opener always creates a new author-only window for
        // the name.
        request.userName = clicked.target;
        OpenInstagramDetailsWindow(m_dm, m_host, request);
    } else if (clicked.prefix == QLatin1String("hash_")) {
        ShowNotice(m_dm.Identity().applicationTitle,
                   {.kind = UserNotice::Kind::Information,
                    .text = Text(QStringLiteral("Messages.HashTag"),
                                 {QStringLiteral("<#tag>=#") + clicked.target})});
    } else if (clicked.prefix == QLatin1String("url_")) {
        QString address = clicked.target;
        if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
            address.prepend(QStringLiteral("http://"));
        const QUrl url = OpenableLink(address);
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    } else if (clicked.prefix == QLatin1String("email_")) {
        const QUrl url = OpenableLink(QStringLiteral("mailto:") + clicked.target);
        // Opens only when the result still has the mailto scheme.
        if (url.scheme() == QLatin1String("mailto")) QDesktopServices::openUrl(url);
    }
}

// The shown photo is preferred over an author photo with the same id, and an id in neither is
// ignored. The asked state is the opposite of what this window holds. This window's display
// changes only when the data module's signal comes back through LikeChanged.
void TFormInstagramDetails::ToggleLike(const QString& mediaId) {
    const qsizetype index = IndexOfMedia(m_authorPhotos, mediaId);
    const TInstagramPhoto* photo = m_hasPhoto && m_photo.id == mediaId ? &m_photo
                                   : index >= 0                        ? &m_authorPhotos[index]
                                                                       : nullptr;
    if (!photo) return;
    // The data module applies the like to the source's copies and tells every window.
    m_dm.LikeInstagramMedia(mediaId, m_sourceKey, !photo->user_has_liked);
}

void TFormInstagramDetails::LikeChanged(const QString& mediaId, const QString& sourceKey,
                                        bool liked) {
    // Windows on another source ignore the change. The shown photo and its copy among the author
    // photos are both updated, and FillHeart runs only if ApplyLikeToPhoto reports a change.
    if (sourceKey != m_sourceKey) return;
    bool changed = false;
    if (m_hasPhoto && m_photo.id == mediaId) changed |= ApplyLikeToPhoto(m_photo, liked);
    for (TInstagramPhoto& photo : m_authorPhotos)
        if (photo.id == mediaId) changed |= ApplyLikeToPhoto(photo, liked);
    if (changed) FillHeart();
}

void TFormInstagramDetails::ToggleFollow() {
    // An author still without an id cannot be followed.
    if (m_author.id.isEmpty()) return;
    // Like likes, the panel is refreshed only when the data module's follow signal reaches
    // FollowChanged.
    m_dm.SetInstagramFollow(m_author, m_sourceKey, !FollowsAuthor());
}

void TFormInstagramDetails::FollowChanged(const QString& accountId, const QString& userId, bool) {
    // Reacts only to this window's account and author; the new state is read again by FillFollow.
    if (accountId == m_account.id && userId == m_author.id) FillFollow();
}

// One comment at a time: m_comment holds the running worker, and a press while it is set does
// nothing. The trimmed text is captured in the callback so CommentReported adds exactly what was
// sent.
void TFormInstagramDetails::SendComment() {
    const QString text = m_commentText->toPlainText().trimmed();
    if (text.isEmpty() || !m_hasPhoto || m_comment) return;
    auto* worker = new TInstagramCommentThread(
        this, m_dm.Identity().versionedTitle, m_account, m_photo.id, text, false,
        [this, text](InstagramStatus status) { CommentReported(status, text); });
    m_comment = worker;
    m_commentStatus->setVisible(false);
    SetCommentBusy(true);
    m_requests.Launch(worker);
}

// Stops the worker and frees the editor and Send at once, without waiting for the worker to end.
void TFormInstagramDetails::CancelComment() {
    if (m_comment) m_comment->Stop();
    m_comment = nullptr;
    SetCommentBusy(false);
}

// The editor stays readable but locked while busy. On leaving busy, Send is enabled again only for
// non-blank text.
void TFormInstagramDetails::SetCommentBusy(bool busy) {
    m_commentBusy->setVisible(busy);
    m_cancelComment->setVisible(busy);
    m_commentText->setReadOnly(busy);
    m_send->setEnabled(!busy && !m_commentText->toPlainText().trimmed().isEmpty());
}

// On success the comment is appended locally with the account as author and the current time, and
// the count rises by one. Lists and counts are then rebuilt, so the new comment shows on top
// without reloading the photo.
void TFormInstagramDetails::CommentReported(InstagramStatus status, const QString& text) {
    m_comment = nullptr;
    SetCommentBusy(false);
    if (status != InstagramStatus::Ok) {
        // The text stays for another try; the line says why it did not go.
        m_commentStatus->setText(Text(QStringLiteral("Messages.CommentFailed"),
                                      {QStringLiteral("<#reason>=") + FailureHint(status)}));
        m_commentStatus->setStyleSheet(QStringLiteral("color: #b00020"));
        m_commentStatus->setVisible(true);
        emit commentReported(false);
        return;
    }
    TInstagramPhotoCommentsData comment;
    comment.created_time = NowAsTDateTime();
    comment.from = {.full_name = m_account.full_name,
                    .id = m_account.id,
                    .profile_picture = m_account.profile_picture,
                    .username = m_account.username};
    comment.text = text;
    m_photo.comments.data.append(comment);
    ++m_photo.comments.count;
    m_commentText->clear();
    FillLikesAndComments();
    FillHeart();
    emit commentReported(true);
}

// Offers each finished address to every place that may show it. The big picture is worked out
// again and reloaded only if its file changed. The author picture is matched by address, as is
// each like, comment and photo entry.
void TFormInstagramDetails::PictureDownloaded(const QString& address) {
    if (m_hasPhoto) {
        const InstagramDetailsPicture picture = InstagramDetailsPictureOf(m_photo, m_imagesFolder);
        if (picture.shown != m_imageMaster->File()) m_imageMaster->SetFile(picture.shown);
    }
    if (address == m_author.profile_picture)
        m_userPicture->SetFile(CachedInstagramPicture(address, m_imagesFolder));
    for (auto* like : findChildren<TFrameInstagramDetailsLike*>())
        if (like->PictureAddress() == address) like->PictureArrived(m_imagesFolder);
    for (auto* comment : findChildren<TFrameInstagramDetailsComment*>())
        if (comment->PictureAddress() == address) comment->PictureArrived(m_imagesFolder);
    for (auto* entry : findChildren<TFrameInstagramDetailsList*>())
        if (entry->PictureAddress() == address) entry->PictureArrived(m_imagesFolder);
}

// Makes the chosen author photo the shown one, turning an author-only window into a photo window,
// and returns to the info page.
void TFormInstagramDetails::ShowAuthorPhoto(qsizetype index) {
    if (index < 0 || index >= m_authorPhotos.size()) return;
    m_photo = m_authorPhotos[index];
    m_hasPhoto = true;
    FillPhotoPage();
    m_master->setCurrentIndex(0);
}

void TFormInstagramDetails::Step(int by) {
    if (m_authorPhotos.isEmpty()) return;
    const qsizetype count = m_authorPhotos.size();
    const qsizetype current = m_hasPhoto ? IndexOfMedia(m_authorPhotos, m_photo.id) : -1;
    // Wraps both ways: with 5 photos, from index 0 a step of -1 gives ((-1 % 5) + 5) % 5 = 4, and
    // from 4 a step of 1 gives 0. With no photo shown, or one not among the author's, it starts at
    // index 0.
    const qsizetype next = current < 0 ? 0 : ((current + by) % count + count) % count;
    ShowAuthorPhoto(next);
}

// Starts or stops the slideshow timer and swaps the icon to pause while playing. The timer keeps
// stepping until toggled again or the window is destroyed.
void TFormInstagramDetails::TogglePlay() {
    const bool play = !m_timerPlay.isActive();
    if (play)
        m_timerPlay.start();
    else
        m_timerPlay.stop();
    m_playPause->setIcon(
        style()->standardIcon(play ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_playPause->setProperty("playing", play);
}
