#pragma once

#include <QListWidget>

class QMimeData;

// The frame editor's check list of subframes. The list never reorders itself: a drag within it
// and Ctrl+Up/Down ask for the same move, so that both rewrite the order alike. Enter asks to
// edit the current entry and Delete to remove it; Space ticks it (the list's own check boxes).
class SubFrameList : public QListWidget {
    Q_OBJECT
public:
    explicit SubFrameList(QWidget* parent = nullptr);

    // What a drag of the row carries: the row and the list it comes from.
    QMimeData* DragData(int row) const;

signals:
    // Move the entry of row from to the position to: the row of the entry under the drop point,
    // or the last position when dropped below the last entry.
    void moveRequested(int from, int to);
    void editRequested();
    void removeRequested();

protected:
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The dragged row when the drag comes from this list; -1 for anything else.
    int DraggedRow(const QMimeData* data) const;
};
