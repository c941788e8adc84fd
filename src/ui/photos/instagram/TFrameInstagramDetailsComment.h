#pragma once

#include "InstagramRecords.h"

#include <QFrame>

class InstagramPictureView;

// One comment on the comments page: the commenter's picture, user name in bold, the text as
// plain text, and how long ago, right-aligned in gray.
class TFrameInstagramDetailsComment : public QFrame {
    Q_OBJECT
public:
    TFrameInstagramDetailsComment(const TInstagramPhotoCommentsData& comment,
                                  const QString& imagesFolder, QWidget* parent = nullptr);
    const QString& PictureAddress() const { return m_address; }
    void PictureArrived(const QString& imagesFolder);

private:
    QString m_address;
    InstagramPictureView* m_picture;
};
