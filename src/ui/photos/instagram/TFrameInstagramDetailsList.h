#pragma once

#include "InstagramRecords.h"

#include <QFrame>

class InstagramPictureView;
class QLabel;
class QPushButton;

// One of the author's photos on the grid page (the picture alone, 150 x 150) or the list page
// (the picture, like and comment counts, a like button and the caption). A click on the picture
// shows the photo on the photo page.
class TFrameInstagramDetailsList : public QFrame {
    Q_OBJECT
public:
    enum class Shape { Grid, List };

    TFrameInstagramDetailsList(const TInstagramPhoto& photo, Shape shape,
                               const QString& imagesFolder, QWidget* parent = nullptr);
    const QString& MediaId() const { return m_mediaId; }
    const QString& PictureAddress() const { return m_address; }
    void PictureArrived(const QString& imagesFolder);
    // The like state of the photo and the text of its counts (the list shape only); likeName is
    // the like button's hint and accessible name.
    void ShowLikes(const TInstagramPhoto& photo, const QString& counts, const QString& likeName);

signals:
    void chosen(const QString& mediaId);
    void likeClicked(const QString& mediaId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_mediaId;
    QString m_address;
    InstagramPictureView* m_picture;
    QLabel* m_counts = nullptr;
    QPushButton* m_like = nullptr;
};
