/*
 * Turns key and mouse events of a list widget into moveRequested(from, to) while the list itself
 * moves nothing. Keys are caught on the list and mouse events on its viewport. m_pressedRow,
 * m_pressPoint and m_dragging carry one left-button gesture from press to release, and the release
 * resets them.
 */
#include "ListReorder.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>

// Built-in drag and drop is switched off so only this filter reorders. Keys reach the list and
// mouse events reach its viewport, so both need the filter.
ListReorder::ListReorder(QListWidget* list) : QObject(list), m_list(list) {
    m_list->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_list->setAcceptDrops(false);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
}

int ListReorder::RowAt(QPoint point) const {
    const QModelIndex index = m_list->indexAt(point);
    return index.isValid() ? index.row() : -1;
}

bool ListReorder::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = m_list->currentRow();
        // Only Ctrl on its own counts; Ctrl+Shift+Up, or a list with no current entry, goes on to
        // the list.
        if (key->modifiers() != Qt::ControlModifier || row < 0) return false;
        if (key->key() == Qt::Key_Up) {
            // At either end the key is still eaten, so the list does not move its current entry
            // instead. From row 2, Ctrl+Up emits (2, 1).
            if (row > 0) emit moveRequested(row, row - 1);
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            if (row + 1 < m_list->count()) emit moveRequested(row, row + 1);
            return true;
        }
        return false;
    }
    if (watched != m_list->viewport()) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            m_pressedRow = RowAt(mouse->position().toPoint());
            m_pressPoint = mouse->position().toPoint();
            m_dragging = false;
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_pressedRow < 0 || !(mouse->buttons() & Qt::LeftButton)) break;
            // Until the pointer has moved the platform's drag distance, moves go on to the list.
            if (!m_dragging && (mouse->position().toPoint() - m_pressPoint).manhattanLength() >=
                                   QApplication::startDragDistance()) {
                m_dragging = true;
                m_list->viewport()->setCursor(Qt::DragMoveCursor);
            }
            // The list would otherwise select every entry the pointer passes.
            return m_dragging;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) break;
            const bool dropped = m_dragging && m_pressedRow >= 0;
            const int from = m_pressedRow;
            m_pressedRow = -1;
            m_dragging = false;
            m_list->viewport()->unsetCursor();
            // A click without a drag falls through, so the list still selects the entry as usual.
            if (!dropped) break;
            const QPoint point = mouse->position().toPoint();
            int to = RowAt(point);
            // Below the last entry is the end; anywhere outside the list is no drop at all.
            const QRect last = m_list->visualItemRect(m_list->item(m_list->count() - 1));
            // With 5 entries, a release in the empty space below the last entry gives to = 4. A
            // release back on the pressed row emits nothing but is still eaten.
            if (to < 0 && m_list->viewport()->rect().contains(point) && point.y() > last.bottom())
                to = m_list->count() - 1;
            if (to >= 0 && to != from) emit moveRequested(from, to);
            return true;
        }
        default:
            break;
    }
    return false;
}

QLabel* NewReorderHint(QWidget* parent) {
    auto* hint = new QLabel(parent);
    hint->setObjectName(QStringLiteral("LabelReorderHint"));
    hint->setWordWrap(true);
    return hint;
}
