#pragma once

#include <QAbstractButton>
#include <QPixmap>

// A button drawn by three pictures of the program's images folder: "normal-" + name, "over-" +
// name while the mouse is over it and "down-" + name while it is pressed. The normal picture
// gives its size; a missing picture leaves the button at its default size without one. On a
// screen scaled above 100 % a picture's "@2x" form (the name with "@2x" before ".png", twice the
// size) is taken where it exists.
class ImageButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int DefaultSide = 32;

    ImageButton(const QString& imagesFolder, const QString& name, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The hint shown under the mouse, which is also the name assistive tools read for a button
    // that has only a picture.
    void SetHint(const QString& hint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_normal, m_over, m_down;
    bool m_hovered = false;
};
