#pragma once

#include "FramePlacementModel.h"

#include <QAccessible>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

class TDM;

// The monitors drawn to scale with their names and every enabled frame of one set as a hatched
// translucent rectangle with its title, a description and Edit and Remove buttons, where the
// user places the frames by mouse or keyboard. A click selects; a drag moves; the border band
// sizes from an edge or corner; moves snap to monitor edges and other frames. Arrows move the
// selected frame 1 pixel (Shift: 10), Ctrl+arrows size it; Page Up and Page Down select the
// previous and next frame. When a drag or key press ends the rectangle is clamped and written
// once, in device pixels. A frame outside every monitor is drawn at the view's edge, where it
// can be selected and dragged back.
class FramePlacementView : public QWidget {
    Q_OBJECT
public:
    // The monitors to scale and every enabled frame of the set below framesKeyPath.
    FramePlacementView(TDM& dm, const QString& framesKeyPath, QWidget* parent = nullptr);
    void Reload();                          // reads the frames and monitors afresh
    void Select(const QString& frameName);  // empty: none
    QString Selected() const;
    // Only this frame is drawn and can be moved/sized (the frame editor's general page), also
    // while it is not enabled, without Edit and Remove (Enter goes to the window); empty: every
    // enabled frame of the set.
    void ShowOnly(const QString& frameName);

    // A frame as the view shows it: its title, its place and size as text, and where it and its
    // buttons are drawn in the view; all empty when it is not shown, the buttons empty when the
    // frame is drawn too small for them.
    struct ShownFrame {
        QString title;
        QString place;
        QRect frame;
        QRect editButton;
        QRect removeButton;
    };
    ShownFrame Shown(const QString& frameName) const;
    // The frames on view in the store's order, and the one drawn on top at a point of the view
    // (empty: none).
    QStringList ShownFrameNames() const;
    QString FrameAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void selectionChanged(const QString& frameName);
    void editRequested(const QString& frameName);    // its Edit button, Enter, double click
    void removeRequested(const QString& frameName);  // its Remove button, Delete
    void geometryWritten(const QString& frameName);  // after a drag or key press ended

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class FrameButton { None, Edit, Remove };
    // A drag in progress: the frame, where it started (device pixels), the edges it takes along
    // and the pointer's start in the view.
    struct Drag {
        QString frame;
        QRect start;
        int edges = 0;
        QPointF pointerStart;
        QRect current;
        bool moved = false;
    };
    struct HitResult {
        int index = -1;
        int edges = 0;
        FrameButton button = FrameButton::None;
    };

    // The part of the virtual screen on view, in device pixels, and how it maps onto the view.
    QRectF ShownArea() const;
    qreal Scale() const;
    QRectF ToView(const QRect& device) const;
    // Where frame i stands now (a drag or key press in progress included), in device pixels,
    // and where it is drawn: at the view's edge when it lies outside what is on view.
    QRect CurrentRect(int index) const;
    QRect DrawnRect(int index) const;
    bool Pinned(int index) const;
    std::pair<QRectF, QRectF> ButtonRects(const QRectF& frame) const;
    // The frame editor shows its own frame only, to place it: editing or removing it from inside
    // its own editor has no meaning.
    bool OffersEditAndRemove() const;
    // The frames in drawing order, the selected one last.
    QList<int> PaintOrder() const;
    HitResult HitTest(const QPointF& point) const;
    int SelectedIndex() const;

    void Commit(const QString& frameName, const QRect& rect);
    void StepSelection(int step);
    void UpdateAccessibleDescription();
    // Tells assistive technology what changed about a frame.
    void NotifyAccessibility(const QString& frameName, QAccessible::Event event);
    // The view without the frame at index leftOut (-1: with every frame).
    void PaintScene(QPainter& painter, int leftOut);
    void PaintFrame(QPainter& painter, int index, bool selected);

    TDM& m_dm;
    FramePlacementModel m_model;
    QString m_selected;
    std::optional<Drag> m_drag;
    QPixmap m_backdrop;              // all but the dragged frame, while a drag goes on
    std::optional<QRect> m_keyRect;  // a key press repeating, written when it ends
    FrameButton m_pressedButton = FrameButton::None;
    QString m_pressedButtonFrame;
};
