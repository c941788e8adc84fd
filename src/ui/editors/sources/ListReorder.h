#pragma once

#include <QObject>
#include <QPoint>

class QLabel;
class QListWidget;
class QWidget;

// Lets the user reorder a list's entries by dragging one within the list with the mouse, and
// by Ctrl+Up and Ctrl+Down on the current entry. The list itself moves nothing: moveRequested
// says which entry goes where, and the window writes the order and rebuilds the list. Dropped
// below the last entry an entry goes to the end; a drag that starts below the last entry does
// nothing; nothing from outside the list can be dropped into it.
class ListReorder : public QObject {
    Q_OBJECT
public:
    explicit ListReorder(QListWidget* list);

signals:
    // to is the entry's new place, 0 to the number of entries - 1.
    void moveRequested(int from, int to);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int RowAt(QPoint point) const;

    QListWidget* m_list;
    int m_pressedRow = -1;
    QPoint m_pressPoint;
    bool m_dragging = false;
};

// The line below such a list that tells how to reorder it ("LabelReorderHint").
QLabel* NewReorderHint(QWidget* parent);
