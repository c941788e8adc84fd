#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

// A picture file shown whole, keeping its shape, centred on a gray ground. The file is decoded on
// a worker of the global thread pool at the size shown (a JPEG at its DCT scale), never on the
// main thread; until then, and for a missing or broken file, the ground alone shows. A resize or a
// new file decodes again; a decode that comes back for an older file or size is dropped.
class InstagramPictureView : public QWidget {
    Q_OBJECT
public:
    explicit InstagramPictureView(QSize preferred, QWidget* parent = nullptr);
    ~InstagramPictureView() override;

    void SetFile(const QString& path);
    const QString& File() const { return m_file; }
    // The decoded picture shown now (null until one is).
    const QImage& Picture() const { return m_picture; }

    QSize sizeHint() const override { return m_preferred; }
    bool hasHeightForWidth() const override { return false; }

signals:
    // A decode came back and is shown.
    void pictureShown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Decode();

    QSize m_preferred;
    QString m_file;
    QImage m_picture;
    // Shared with the decode jobs: a job whose ticket is no longer the current one is dropped.
    std::shared_ptr<int> m_ticket = std::make_shared<int>(0);
};
