/*
 * Builds one liker row: the 75 x 75 picture, then the bold user name above the full name. The
 * picture file is looked up in the images folder at construction, and again on each PictureArrived
 * call.
 */
#include "TFrameInstagramDetailsLike.h"

#include "InstagramDetailsTexts.h"
#include "InstagramPictureView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFrameInstagramDetailsLike::TFrameInstagramDetailsLike(const TInstagramUserSimple& user,
                                                       const QString& imagesFolder, QWidget* parent)
    : QFrame(parent),
      m_address(user.profile_picture),
      m_picture(new InstagramPictureView(QSize(75, 75), this)) {
    m_picture->setFixedSize(75, 75);
    auto* name = new QLabel(user.username, this);
    name->setObjectName(QStringLiteral("LabelUserName"));
    name->setTextFormat(Qt::PlainText);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    auto* fullName = new QLabel(user.full_name, this);
    fullName->setObjectName(QStringLiteral("LabelFullName"));
    fullName->setTextFormat(Qt::PlainText);
    // An empty full name is hidden rather than left as a blank line under the user name.
    fullName->setVisible(!user.full_name.isEmpty());
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(fullName);
    // The stretch keeps both names at the top beside the taller picture.
    texts->addStretch();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->addWidget(m_picture);
    row->addLayout(texts, 1);
    PictureArrived(imagesFolder);
}

void TFrameInstagramDetailsLike::PictureArrived(const QString& imagesFolder) {
    // Only a non-empty file name is set, so a failed look-up keeps whatever the view already
    // shows.
    const QString file = CachedInstagramPicture(m_address, imagesFolder);
    if (!file.isEmpty()) m_picture->SetFile(file);
}
