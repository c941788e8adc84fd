/*
 * Builds one comment row: the commenter's picture, fixed at 50 x 50 and top-aligned on the left,
 * and to its right a head line with the bold user name and the compact time-ago, with the wrapped
 * comment text below. The picture file is looked up in the images folder once at construction, and
 * again on each later PictureArrived call.
 */
#include "TFrameInstagramDetailsComment.h"

#include "InstagramDetailsTexts.h"
#include "InstagramPictureView.h"
#include "TextUtilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrameInstagramDetailsComment::TFrameInstagramDetailsComment(
    const TInstagramPhotoCommentsData& comment, const QString& imagesFolder, QWidget* parent)
    : QFrame(parent),
      m_address(comment.from.profile_picture),
      m_picture(new InstagramPictureView(QSize(50, 50), this)) {
    // Pinned to the same 50 x 50 the view was built with, so every row keeps one picture column
    // width whether or not a file was found.
    m_picture->setFixedSize(50, 50);
    auto* name = new QLabel(comment.from.username, this);
    name->setObjectName(QStringLiteral("LabelUserName"));
    // Plain text, so a user name holding markup characters is shown as typed rather than rendered.
    name->setTextFormat(Qt::PlainText);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* time = new QLabel(TimeAgo(TimeAgoStyle::Compact, comment.created_time), this);
    time->setObjectName(QStringLiteral("LabelTime"));
    time->setStyleSheet(QStringLiteral("color: gray"));
    time->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* text = new QLabel(comment.text, this);
    text->setObjectName(QStringLiteral("LabelText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* head = new QHBoxLayout;
    // Stretch 1 on the name pushes the time label to the right edge of the head line.
    head->addWidget(name, 1);
    head->addWidget(time);
    auto* texts = new QVBoxLayout;
    texts->addLayout(head);
    texts->addWidget(text);
    // The stretch holds the head and the text at the top when the 50-pixel picture is taller than
    // they are.
    texts->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(m_picture, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    PictureArrived(imagesFolder);
}

void TFrameInstagramDetailsComment::PictureArrived(const QString& imagesFolder) {
    // An empty result leaves the view as it is, so an unfound picture never clears one already
    // set.
    const QString file = CachedInstagramPicture(m_address, imagesFolder);
    if (!file.isEmpty()) m_picture->SetFile(file);
}
