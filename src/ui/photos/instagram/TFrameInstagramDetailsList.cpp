/*
 * Builds one of the author's photos as a clickable frame, either the 150 x 150 picture alone
 * (grid) or the picture with counts, a like button and the caption (list). The frame keeps the
 * media id so its signals name the photo: chosen on a left click anywhere on the frame,
 * likeClicked from the list's button. The picture is looked up in the images folder at
 * construction and on each PictureArrived call; ShowLikes fills the list parts afterwards.
 */
#include "TFrameInstagramDetailsList.h"

#include "InstagramDetailsTexts.h"
#include "InstagramPictureView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int PictureSide = 150;

}  // namespace

TFrameInstagramDetailsList::TFrameInstagramDetailsList(const TInstagramPhoto& photo, Shape shape,
                                                       const QString& imagesFolder, QWidget* parent)
    : QFrame(parent),
      m_mediaId(photo.id),
      // The thumbnail is what a 150-pixel cell needs; the larger ones stand in when cached.
      m_address(!photo.images.thumbnail.url.isEmpty() ? photo.images.thumbnail.url
                                                      : photo.images.low_resolution.url),
      m_picture(new InstagramPictureView(QSize(PictureSide, PictureSide), this)) {
    m_picture->setFixedSize(PictureSide, PictureSide);
    m_picture->setToolTip(photo.caption.text_flat);
    setCursor(Qt::PointingHandCursor);
    // Maximum vertically keeps a list row from growing taller than its contents when the page has
    // spare height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_picture, 0, Qt::AlignTop);
    // The grid shape leaves m_counts and m_like null, which ShowLikes relies on.
    if (shape == Shape::List) {
        m_counts = new QLabel(this);
        m_counts->setObjectName(QStringLiteral("LabelCounts"));
        m_like = new QPushButton(this);
        m_like->setObjectName(QStringLiteral("ButtonLike"));
        // The lambda sends the stored media id, so the receiver knows which photo's button was
        // pressed.
        connect(m_like, &QPushButton::clicked, this, [this] { emit likeClicked(m_mediaId); });
        auto* caption = new QLabel(photo.caption.text, this);
        caption->setObjectName(QStringLiteral("LabelCaption"));
        caption->setTextFormat(Qt::PlainText);
        caption->setWordWrap(true);
        auto* texts = new QVBoxLayout;
        auto* head = new QHBoxLayout;
        head->addWidget(m_counts, 1);
        head->addWidget(m_like);
        texts->addLayout(head);
        texts->addWidget(caption);
        texts->addStretch();
        row->addLayout(texts, 1);
    }
    PictureArrived(imagesFolder);
}

void TFrameInstagramDetailsList::PictureArrived(const QString& imagesFolder) {
    QString file = CachedInstagramPicture(m_address, imagesFolder);
    // Without a cached file the view's current file is used instead, so it is set again rather
    // than left alone.
    if (file.isEmpty()) file = m_picture->File();
    if (!file.isEmpty()) m_picture->SetFile(file);
}

void TFrameInstagramDetailsList::ShowLikes(const TInstagramPhoto& photo, const QString& counts,
                                           const QString& likeName) {
    // Returns at once in the grid shape, where the counts label and the like button were never
    // made.
    if (!m_counts) return;
    m_counts->setText(counts);
    // The glyph and its color both follow user_has_liked, so the button changes look whenever the
    // like state flips and ShowLikes is called again.
    m_like->setText(photo.user_has_liked ? QStringLiteral("\u2665") : QStringLiteral("\u2661"));
    m_like->setAccessibleName(likeName);
    m_like->setToolTip(likeName);
    m_like->setStyleSheet(photo.user_has_liked ? QStringLiteral("color: #d62f3d")
                                               : QStringLiteral("color: gray"));
}

void TFrameInstagramDetailsList::mouseReleaseEvent(QMouseEvent* event) {
    // Emits chosen for a left-button release and still passes the event on to QFrame.
    if (event->button() == Qt::LeftButton) emit chosen(m_mediaId);
    QFrame::mouseReleaseEvent(event);
}
