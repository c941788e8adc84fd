#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QString>
#include <QWidget>

// A photo shown whole and centred, its aspect ratio kept. The file is decoded on a worker at the
// size the view shows it (EXIF orientation applied), so that a large photo neither holds up the
// first paint nor takes memory for pixels nobody sees; until then the view is empty.
class PhotoPreview : public QWidget {
    Q_OBJECT
public:
    explicit PhotoPreview(QWidget* parent = nullptr);

    // Starts decoding the file for a view of the given logical size.
    void Load(const QString& path, QSize viewSize);
    // What was decoded; null until then, and for a file that cannot be read.
    const QImage& Picture() const { return m_picture; }
    QSize sizeHint() const override;

signals:
    void loaded(bool ok);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    QFutureWatcher<QImage> m_decoding;
};
