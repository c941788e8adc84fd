#pragma once

#include "InstagramRecords.h"

#include <QFrame>

class InstagramPictureView;

// One liker of the photo on the likes page: picture, user name in bold, full name.
class TFrameInstagramDetailsLike : public QFrame {
    Q_OBJECT
public:
    TFrameInstagramDetailsLike(const TInstagramUserSimple& user, const QString& imagesFolder,
                               QWidget* parent = nullptr);
    const QString& PictureAddress() const { return m_address; }
    // The picture of the address came in.
    void PictureArrived(const QString& imagesFolder);

private:
    QString m_address;
    InstagramPictureView* m_picture;
};
