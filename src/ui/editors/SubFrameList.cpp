/*
 * A single-selection list whose drags carry only this list's address and the dragged row, in a
 * private MIME format. The drag events accept only data that DraggedRow decodes back to this same
 * list and to a row that is still in range. The drop emits moveRequested instead of letting the
 * view move the items. Key presses emit the same move signal, plus the edit and remove signals.
 */
#include "SubFrameList.h"

#include <QDataStream>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>

namespace {

const QString DragFormat = QStringLiteral("application/x-tilevista-subframe-row");

}  // namespace

SubFrameList::SubFrameList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
}

QMimeData* SubFrameList::DragData(int row) const {
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The list's address serves as its identity: a drag from any other list decodes to a different
    // address and is refused.
    stream << quint64(quintptr(this)) << qint32(row);
    auto* data = new QMimeData;
    data->setData(DragFormat, bytes);
    return data;
}

QMimeData* SubFrameList::mimeData(const QList<QListWidgetItem*>& items) const {
    return items.isEmpty() ? nullptr : DragData(row(items.first()));
}

QStringList SubFrameList::mimeTypes() const {
    return {DragFormat};
}

int SubFrameList::DraggedRow(const QMimeData* data) const {
    if (!data || !data->hasFormat(DragFormat)) return -1;
    QDataStream stream(data->data(DragFormat));
    quint64 list = 0;
    qint32 row = -1;
    stream >> list >> row;
    if (stream.status() != QDataStream::Ok || list != quint64(quintptr(this))) return -1;
    // A row that is out of range, for example after the list was refilled with fewer entries, also
    // gives -1.
    return row >= 0 && row < count() ? row : -1;
}

void SubFrameList::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedRow(event->mimeData()) < 0) return event->ignore();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void SubFrameList::dragMoveEvent(QDragMoveEvent* event) {
    if (DraggedRow(event->mimeData()) < 0) return event->ignore();
    QListWidget::dragMoveEvent(event);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void SubFrameList::dropEvent(QDropEvent* event) {
    const int from = DraggedRow(event->mimeData());
    if (from < 0) return event->ignore();
    // The list reorders nothing itself: the page moves the entry and fills the list again.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    const QListWidgetItem* target = itemAt(event->position().toPoint());
    // A drop below the last entry finds no item. With 3 entries that gives to = 2, the last
    // position.
    emit moveRequested(from, target ? row(target) : count() - 1);
}

void SubFrameList::keyPressEvent(QKeyEvent* event) {
    const int current = currentRow();
    if (event->modifiers() == Qt::ControlModifier &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        // Ctrl+Up on row 0 gives to = -1, so nothing is emitted, but the key is still consumed.
        const int to = current + (event->key() == Qt::Key_Up ? -1 : 1);
        if (current >= 0 && to >= 0 && to < count()) emit moveRequested(current, to);
        return event->accept();
    }
    // KeypadModifier is allowed so that the keypad's Enter key counts too.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (current >= 0) emit editRequested();
            return event->accept();
        }
        if (event->key() == Qt::Key_Delete) {
            if (current >= 0) emit removeRequested();
            return event->accept();
        }
    }
    QListWidget::keyPressEvent(event);
}
