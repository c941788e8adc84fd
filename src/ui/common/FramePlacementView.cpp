/*
 * Draws the monitors and one set's frames to scale and turns mouse and keyboard input into new
 * frame rectangles, written through the model. Rectangles run one way: device-pixel rectangles
 * from the model pass through CurrentRect (an in-progress drag or key repeat first), DrawnRect
 * (pulled into view when pinned) and ToView into view pixels. Painting, hit testing and the
 * accessible items all share that path. A press selects a frame and either starts a Drag or
 * remembers a button; moves recompute the rectangle; a release or key release calls Commit. Every
 * Reload drops the drag, backdrop and key rectangle that refer to the old frame list.
 */
#include "FramePlacementView.h"

#include "FramePlacementAccessible.h"
#include "PlacementGeometry.h"
#include "TDM.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ViewPaddingPx = 4;      // around the shown area, for the focus frame
constexpr int SizingBandPx = 6;       // the border band that sizes, in view pixels
constexpr int SnapDistancePx = 8;     // how near an edge pulls, in view pixels
constexpr int SmallestGrabPx = 16;    // less of a frame on view than this is drawn at the edge
constexpr qreal MarginShare = 0.04;   // the room shown around the monitors
constexpr int ButtonGapPx = 4;        // between the Edit and Remove buttons
constexpr int UnselectedAlpha = 150;  // of 255, as the placement has always been drawn
// Used when the model reports an empty virtual desktop, so ShownArea never has zero size and Scale
// never divides by zero.
const QRect NoMonitorsArea(0, 0, 1920, 1080);

// Wraps the text into the place and draws the lines that fit whole, the last one cut short with
// an ellipsis when more would follow: no line is shown in part.
void DrawWholeLines(QPainter& painter, const QRectF& place, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    // Floor of height over line spacing: 50 pixels at a spacing of 16 gives 3 whole lines.
    const int fitting = int(place.height() / metrics.lineSpacing());
    if (fitting <= 0 || place.width() <= 0) return;
    QTextLayout layout(text, painter.font());
    layout.beginLayout();
    QStringList lines;
    // Each line is laid out at the full width; its text is cut from the source string by offset
    // and trimmed of the spaces it wrapped at.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(place.width());
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (lines.size() > fitting) {
        lines.resize(fitting);
        // The " …" is appended before eliding, so the cut is marked even when the last kept line
        // would fit on its own.
        lines.last() =
            metrics.elidedText(lines.last() + QStringLiteral(" …"), Qt::ElideRight, place.width());
    }
    // Each baseline sits one ascent below the top plus one line spacing per earlier line, matching
    // how many lines fitting allowed.
    for (qsizetype i = 0; i < lines.size(); ++i)
        painter.drawText(QPointF(place.left(), place.top() + metrics.ascent() +
                                                   double(i) * metrics.lineSpacing()),
                         lines[i]);
}

QString Tr(const TDM& dm, const char* key) {
    // Keys are looked up under the form's prefix: "ButtonEdit.Caption" becomes
    // "TFormFrameContainer.ButtonEdit.Caption".
    return dm.Translate(QStringLiteral("TFormFrameContainer.") + QLatin1String(key));
}

}  // namespace

FramePlacementView::FramePlacementView(TDM& dm, const QString& framesKeyPath, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_model(dm, framesKeyPath) {
    // Before anything asks for the view's interface (setting its name does).
    FramePlacementAccessible::Install();
    // Strong focus lets both Tab and a click give the view the keyboard, which the arrow, Page and
    // Enter keys need.
    setFocusPolicy(Qt::StrongFocus);
    // Mouse tracking delivers moves without a pressed button, so mouseMoveEvent can set the sizing
    // cursors while hovering.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(Tr(dm, "self.Caption"));
    // The description reads the selected frame from the model, so the model is loaded first.
    m_model.Reload();
    UpdateAccessibleDescription();
}

QSize FramePlacementView::sizeHint() const {
    return QSize(480, 300);
}

QSize FramePlacementView::minimumSizeHint() const {
    return QSize(240, 150);
}

void FramePlacementView::Reload() {
    // The drag, backdrop and key rectangle all refer to frames and rectangles from before the
    // reload, so they are dropped rather than reapplied.
    m_drag.reset();
    m_backdrop = QPixmap();
    m_keyRect.reset();
    m_model.Reload();
    // A selection whose frame no longer exists is cleared and announced; a surviving selection
    // stays put without a signal.
    if (!m_selected.isEmpty() && m_model.IndexOf(m_selected) < 0) {
        m_selected.clear();
        emit selectionChanged(m_selected);
    }
    UpdateAccessibleDescription();
    update();
}

void FramePlacementView::Select(const QString& frameName) {
    // A name that is not shown counts as no selection, so selecting an unknown frame clears the
    // selection.
    const QString shown = m_model.IndexOf(frameName) >= 0 ? frameName : QString();
    // Re-selecting the current frame returns early, so signals and accessibility events fire only
    // on real changes.
    if (shown == m_selected) return;
    m_selected = shown;
    // A pending key repeat belongs to the old selection; dropping it keeps CurrentRect from
    // applying it to the new frame.
    m_keyRect.reset();
    UpdateAccessibleDescription();
    update();
    NotifyAccessibility(m_selected, QAccessible::Selection);
    if (hasFocus()) NotifyAccessibility(m_selected, QAccessible::Focus);
    emit selectionChanged(m_selected);
}

QString FramePlacementView::Selected() const {
    return m_selected;
}

bool FramePlacementView::OffersEditAndRemove() const {
    // True only while ShowOnly has not narrowed the view to a single frame.
    return m_model.Only().isEmpty();
}

void FramePlacementView::ShowOnly(const QString& frameName) {
    m_model.SetOnly(frameName);
    // Reload refreshes the frame list and clears a selection that the narrower list no longer
    // contains.
    Reload();
}

FramePlacementView::ShownFrame FramePlacementView::Shown(const QString& frameName) const {
    const int index = m_model.IndexOf(frameName);
    if (index < 0) return {};
    // The place text uses the current device-pixel rectangle, an unfinished drag included, while
    // the frame rectangle is where it is drawn in view pixels.
    const QRect rect = CurrentRect(index);
    const QRectF frame = ToView(DrawnRect(index));
    const auto [edit, remove] = ButtonRects(frame);
    return {m_model.Frames()[index].title,
            QStringLiteral("%1, %2, %3 × %4")
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height()),
            frame.toRect(), edit.toRect(), remove.toRect()};
}

QStringList FramePlacementView::ShownFrameNames() const {
    QStringList names;
    for (const PlacedFrame& frame : m_model.Frames()) names << frame.name;
    return names;
}

QString FramePlacementView::FrameAt(const QPoint& point) const {
    const HitResult hit = HitTest(point);
    return hit.index < 0 ? QString() : m_model.Frames()[hit.index].name;
}

QRectF FramePlacementView::ShownArea() const {
    const QRect desktop =
        m_model.VirtualDesktop().isEmpty() ? NoMonitorsArea : m_model.VirtualDesktop();
    // The margin is 4% of the longer side: a 1920 × 1080 desktop gets 76.8 on each side, showing
    // 2073.6 × 1233.6.
    const qreal margin = MarginShare * std::max(desktop.width(), desktop.height());
    return QRectF(desktop).adjusted(-margin, -margin, margin, margin);
}

qreal FramePlacementView::Scale() const {
    const QRectF area = ShownArea();
    // The padding leaves room for the focus frame; max(1, …) keeps the scale positive in a view
    // squeezed below the padding.
    const qreal width = std::max(1, this->width() - 2 * ViewPaddingPx);
    const qreal height = std::max(1, this->height() - 2 * ViewPaddingPx);
    // The smaller ratio keeps the aspect: a 480 × 300 view gives 472/2073.6 ≈ 0.228 against
    // 292/1233.6 ≈ 0.237, so 0.228.
    return std::min(width / area.width(), height / area.height());
}

QRectF FramePlacementView::ToView(const QRect& device) const {
    const QRectF area = ShownArea();
    const qreal scale = Scale();
    // The scaled area is centred, leaving equal bands on the axis with spare room.
    const QPointF origin((width() - area.width() * scale) / 2,
                         (height() - area.height() * scale) / 2);
    return QRectF(origin + (QPointF(device.topLeft()) - area.topLeft()) * scale,
                  QSizeF(device.size()) * scale);
}

QRect FramePlacementView::CurrentRect(int index) const {
    const PlacedFrame& frame = m_model.Frames()[index];
    // An unmoved drag shows the stored rectangle, so a plain click never shifts a frame; a moved
    // drag wins over a key repeat.
    if (m_drag && m_drag->frame == frame.name && m_drag->moved) return m_drag->current;
    if (m_keyRect && frame.name == m_selected) return *m_keyRect;
    return frame.rect;
}

bool FramePlacementView::Pinned(int index) const {
    const QRect rect = CurrentRect(index);
    // Only the part inside the shown area counts; a frame wholly outside intersects to an empty
    // rectangle and so is pinned.
    const QRectF shown = ShownArea().intersected(QRectF(rect));
    // 16 view pixels converted to device pixels: at scale 0.228 a frame must show at least about
    // 70 device pixels each way.
    const qreal smallest = SmallestGrabPx / Scale();
    return shown.width() < smallest || shown.height() < smallest;
}

QRect FramePlacementView::DrawnRect(int index) const {
    const QRect rect = CurrentRect(index);
    if (!Pinned(index)) return rect;
    const QRect area = ShownArea().toAlignedRect();
    // Shrinking first guarantees the clamp's lower bound never exceeds its upper bound, so the
    // clamp is always well formed.
    const QSize size(std::min(rect.width(), area.width()), std::min(rect.height(), area.height()));
    const int left = std::clamp(rect.x(), area.left(), area.left() + area.width() - size.width());
    const int top = std::clamp(rect.y(), area.top(), area.top() + area.height() - size.height());
    return QRect(QPoint(left, top), size);
}

std::pair<QRectF, QRectF> FramePlacementView::ButtonRects(const QRectF& frame) const {
    // An empty pair means no buttons; painting and hit testing check for it via isNull and
    // contains.
    if (!OffersEditAndRemove()) return {};
    const QFontMetrics metrics(font());
    // Button height is the font height plus 8; widths are the caption widths plus 16, following
    // the translated captions.
    const int height = metrics.height() + 8;
    const int editWidth = metrics.horizontalAdvance(Tr(m_dm, "ButtonEdit.Caption")) + 16;
    const int removeWidth = metrics.horizontalAdvance(Tr(m_dm, "ButtonRemove.Caption")) + 16;
    // Centred with a small gap, as far down as leaves the title and a line of description.
    const qreal left =
        frame.left() + std::trunc((frame.width() - editWidth - removeWidth - ButtonGapPx) / 2);
    const qreal top = frame.bottom() - height - SizingBandPx;
    // The frame must fit both buttons, the gap and a sizing band on each side, and be twice a
    // button high plus two bands; otherwise no buttons.
    if (frame.width() < editWidth + removeWidth + ButtonGapPx + 2 * SizingBandPx ||
        frame.height() < 2 * height + 2 * SizingBandPx)
        return {};
    return {QRectF(left, top, editWidth, height),
            QRectF(left + editWidth + ButtonGapPx, top, removeWidth, height)};
}

QList<int> FramePlacementView::PaintOrder() const {
    QList<int> order;
    const int selected = SelectedIndex();
    for (int i = 0; i < int(m_model.Frames().size()); ++i)
        if (i != selected) order << i;
    // The selected frame goes last so it is painted on top and, walked backwards, hit first.
    if (selected >= 0) order << selected;
    return order;
}

int FramePlacementView::SelectedIndex() const {
    return m_selected.isEmpty() ? -1 : m_model.IndexOf(m_selected);
}

FramePlacementView::HitResult FramePlacementView::HitTest(const QPointF& point) const {
    const QList<int> order = PaintOrder();
    // Walking the paint order backwards means the topmost frame at the point wins.
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        const QRectF rect = ToView(DrawnRect(*it));
        if (!rect.contains(point)) continue;
        HitResult hit;
        hit.index = *it;
        const auto [edit, remove] = ButtonRects(rect);
        if (edit.contains(point)) hit.button = FrameButton::Edit;
        if (remove.contains(point)) hit.button = FrameButton::Remove;
        // Buttons take precedence over the border band, so a button near the edge never starts a
        // resize.
        if (hit.button != FrameButton::None) return hit;
        // A small frame keeps a middle to move it by.
        const qreal band = std::min<qreal>(SizingBandPx, std::min(rect.width(), rect.height()) / 4);
        if (point.x() < rect.left() + band) hit.edges |= LeftEdge;
        if (point.x() > rect.right() - band) hit.edges |= RightEdge;
        if (point.y() < rect.top() + band) hit.edges |= TopEdge;
        if (point.y() > rect.bottom() - band) hit.edges |= BottomEdge;
        // A pinned frame is drawn away from where it stands, so sizing it from the drawn border
        // would make no sense; it can only be moved.
        if (hit.edges == NoEdge || Pinned(*it)) hit.edges = AllEdges;
        return hit;
    }
    return {};
}

void FramePlacementView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int selected = SelectedIndex();
    // While a frame is dragged everything else stands still: drawn once, then only the frame.
    const bool dragging = m_drag && m_drag->moved && selected >= 0;
    // The backdrop is kept at the device pixel ratio and rebuilt only when missing or when the
    // widget has been resized.
    if (dragging && (m_backdrop.isNull() || m_backdrop.size() != size() * devicePixelRatioF())) {
        m_backdrop = QPixmap(size() * devicePixelRatioF());
        m_backdrop.setDevicePixelRatio(devicePixelRatioF());
        QPainter backdrop(&m_backdrop);
        PaintScene(backdrop, selected);
    }
    if (dragging) {
        painter.drawPixmap(0, 0, m_backdrop);
        PaintFrame(painter, selected, true);
    } else {
        PaintScene(painter, -1);
    }
    // With a selection, the frame's highlighted border shows focus; without one, the whole view
    // gets the focus rectangle.
    if (hasFocus() && selected < 0) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void FramePlacementView::PaintScene(QPainter& painter, int leftOut) {
    // Layers from back to front: window colour, base colour over the shown area, the monitors,
    // then the frames in paint order.
    painter.fillRect(rect(), palette().window());
    const QRectF area = ToView(ShownArea().toAlignedRect());
    painter.fillRect(area, palette().base());
    const QFontMetrics metrics(font());
    for (const platform::WallpaperMonitor& monitor : m_model.Monitors()) {
        const QRectF rect = ToView(monitor.rect);
        painter.fillRect(rect, palette().alternateBase());
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
        const QString name = QStringLiteral("%1  %2 × %3")
                                 .arg(monitor.name)
                                 .arg(monitor.rect.width())
                                 .arg(monitor.rect.height());
        // At the bottom, where frames placed from the top corner leave it readable.
        painter.drawText(rect.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignBottom,
                         metrics.elidedText(name, Qt::ElideRight, int(rect.width()) - 8));
    }
    const int selected = SelectedIndex();
    for (const int index : PaintOrder())
        if (index != leftOut) PaintFrame(painter, index, index == selected);
}

void FramePlacementView::PaintFrame(QPainter& painter, int index, bool selected) {
    const QRectF rect = ToView(DrawnRect(index));
    const QColor text = palette().color(QPalette::Text);
    QColor fill = selected ? QColor(Qt::lightGray) : QColor(Qt::white);
    // The selected frame is nearly opaque; others stay translucent so overlapping frames and
    // monitor names show through.
    fill.setAlpha(selected ? 230 : UnselectedAlpha);
    painter.fillRect(rect, fill);
    QColor hatch = text;
    hatch.setAlpha(60);
    painter.fillRect(rect, QBrush(hatch, Qt::DiagCrossPattern));
    QPen border(selected && hasFocus() ? palette().color(QPalette::Highlight) : text,
                selected ? 3 : 1, Pinned(index) ? Qt::DashLine : Qt::SolidLine);
    painter.setPen(border);
    painter.drawRect(rect.adjusted(1, 1, -1, -1));

    const PlacedFrame& frame = m_model.Frames()[index];
    // The inner area keeps clear of the side and bottom sizing bands and half a band at the top.
    const QRectF inner =
        rect.adjusted(SizingBandPx, SizingBandPx / 2, -SizingBandPx, -SizingBandPx);
    const auto [edit, remove] = ButtonRects(rect);
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    painter.setPen(QColor(Qt::black));
    painter.setFont(bold);
    // The title is drawn only when a full bold line fits; otherwise the frame shows no text.
    if (inner.height() >= boldMetrics.height())
        painter.drawText(inner, Qt::AlignLeft | Qt::AlignTop,
                         boldMetrics.elidedText(frame.title, Qt::ElideRight, int(inner.width())));
    painter.setFont(font());
    // The description fills from under the title down to just above the buttons, or to the inner
    // bottom when there are none.
    const qreal descriptionBottom = edit.isNull() ? inner.bottom() : edit.top() - 2;
    const QRectF description(inner.left(), inner.top() + boldMetrics.height(), inner.width(),
                             descriptionBottom - inner.top() - boldMetrics.height());
    DrawWholeLines(painter, description, Tr(m_dm, "LabelDescription.Caption"));
    const std::pair<QRectF, const char*> buttons[] = {{edit, "ButtonEdit.Caption"},
                                                      {remove, "ButtonRemove.Caption"}};
    for (const auto& [place, caption] : buttons) {
        if (place.isNull()) continue;
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = place.toRect();
        option.text = Tr(m_dm, caption);
        // The view, not these painted buttons, holds focus, so the focus state copied from the
        // widget is removed.
        option.state &= ~QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    }
}

void FramePlacementView::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to QWidget; a left press on empty space does nothing and keeps the
    // selection.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    const HitResult hit = HitTest(event->position());
    if (hit.index < 0) return;
    const PlacedFrame& frame = m_model.Frames()[hit.index];
    Select(frame.name);
    if (hit.button != FrameButton::None) {
        // A button acts on release, not on press, so it is remembered along with its frame.
        m_pressedButton = hit.button;
        m_pressedButtonFrame = frame.name;
        return;
    }
    // The drag starts from the drawn rectangle, so dragging a pinned frame brings it back from
    // where it is drawn.
    m_drag = Drag{frame.name, DrawnRect(hit.index), hit.edges, event->position(), {}, false};
}

void FramePlacementView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_drag) {
        const HitResult hit = HitTest(event->position());
        // Over a button or empty space, NoEdge leads to the default cursor.
        switch (hit.button != FrameButton::None || hit.index < 0 ? NoEdge : hit.edges) {
            case LeftEdge:
            case RightEdge:
                setCursor(Qt::SizeHorCursor);
                break;
            case TopEdge:
            case BottomEdge:
                setCursor(Qt::SizeVerCursor);
                break;
            case LeftEdge | TopEdge:
            case RightEdge | BottomEdge:
                setCursor(Qt::SizeFDiagCursor);
                break;
            case RightEdge | TopEdge:
            case LeftEdge | BottomEdge:
                setCursor(Qt::SizeBDiagCursor);
                break;
            case AllEdges:
                setCursor(Qt::SizeAllCursor);
                break;
            default:
                unsetCursor();
        }
        return;
    }
    const qreal scale = Scale();
    // The pointer shift is divided by the scale to get device pixels, the units DraggedRect works
    // in.
    const QPointF shift = (event->position() - m_drag->pointerStart) / scale;
    // A press becomes a drag only after the pointer travels 2 view pixels, so a click that jitters
    // slightly does not move the frame.
    if (!m_drag->moved && (event->position() - m_drag->pointerStart).manhattanLength() < 2) return;
    const QRect dragged = DraggedRect(m_drag->start, m_drag->edges, shift.toPoint());
    const QRect snapped = SnappedRect(dragged, m_drag->edges, m_model.SnapTargets(m_drag->frame),
                                      int(std::lround(SnapDistancePx / scale)));
    // What is drawn is what will be stored.
    m_drag->current = ClampedFrame(snapped, m_model.VirtualDesktop(), m_drag->edges);
    // The first real move clears the backdrop so paintEvent redraws it without the frame being
    // dragged.
    if (!m_drag->moved) m_backdrop = QPixmap();  // drawn afresh for this drag
    m_drag->moved = true;
    update();
}

void FramePlacementView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
    if (m_pressedButton != FrameButton::None) {
        const HitResult hit = HitTest(event->position());
        const FrameButton pressed = std::exchange(m_pressedButton, FrameButton::None);
        // As with push buttons, the press counts only when released over the same button of the
        // same frame.
        if (hit.button == pressed && hit.index >= 0 &&
            m_model.Frames()[hit.index].name == m_pressedButtonFrame) {
            if (pressed == FrameButton::Edit)
                emit editRequested(m_pressedButtonFrame);
            else
                emit removeRequested(m_pressedButtonFrame);
        }
        return;
    }
    if (!m_drag) return;
    // The drag is taken out before Commit, so CurrentRect returns to the stored rectangle whatever
    // the model accepts.
    const Drag drag = *std::exchange(m_drag, std::nullopt);
    m_backdrop = QPixmap();
    if (drag.moved) Commit(drag.frame, drag.current);
}

void FramePlacementView::mouseDoubleClickEvent(QMouseEvent* event) {
    const HitResult hit = HitTest(event->position());
    if (event->button() != Qt::LeftButton || hit.index < 0 || hit.button != FrameButton::None ||
        !OffersEditAndRemove())
        return QWidget::mouseDoubleClickEvent(event);
    m_drag.reset();
    emit editRequested(m_model.Frames()[hit.index].name);
}

void FramePlacementView::keyPressEvent(QKeyEvent* event) {
    const int selected = SelectedIndex();
    switch (event->key()) {
        case Qt::Key_PageDown:
            return StepSelection(1);
        case Qt::Key_PageUp:
            return StepSelection(-1);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Without a selection, or in the single-frame editor, Enter and Delete fall through to
            // QWidget, which passes them on to the window.
            if (selected < 0 || !OffersEditAndRemove()) break;
            return emit editRequested(m_selected);
        case Qt::Key_Delete:
            if (selected < 0 || !OffersEditAndRemove()) break;
            return emit removeRequested(m_selected);
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Arrows are ignored during a mouse drag so the two inputs do not fight over the same
            // frame.
            if (selected < 0 || m_drag) break;
            const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
            const bool sizing = event->modifiers() & Qt::ControlModifier;
            QPoint delta;
            if (event->key() == Qt::Key_Left) delta.setX(-step);
            if (event->key() == Qt::Key_Right) delta.setX(step);
            if (event->key() == Qt::Key_Up) delta.setY(-step);
            if (event->key() == Qt::Key_Down) delta.setY(step);
            // Ctrl moves only the right and bottom edges, resizing from the top-left corner;
            // otherwise the whole frame moves.
            const int edges = sizing ? RightEdge | BottomEdge : AllEdges;
            // CurrentRect includes m_keyRect, so each auto-repeat builds on the last: ten repeats
            // of Shift+Right move 100 pixels before anything is written.
            const QRect next = ClampedFrame(DraggedRect(CurrentRect(selected), edges, delta),
                                            m_model.VirtualDesktop(), edges);
            // A held key repeats: it is written when it is let go.
            if (event->isAutoRepeat()) {
                m_keyRect = next;
                update();
            } else {
                m_keyRect.reset();
                Commit(m_selected, next);
            }
            return;
        }
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void FramePlacementView::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat releases are skipped; only the final release writes the accumulated rectangle.
    if (!event->isAutoRepeat() && m_keyRect) Commit(m_selected, *std::exchange(m_keyRect, {}));
    QWidget::keyReleaseEvent(event);
}

void FramePlacementView::focusInEvent(QFocusEvent* event) {
    update();
    // Announces the selected frame's item as focused; with no selection ItemOf returns null and
    // nothing is sent.
    NotifyAccessibility(m_selected, QAccessible::Focus);
    QWidget::focusInEvent(event);
}

void FramePlacementView::focusOutEvent(QFocusEvent* event) {
    // A key repeat still pending when focus leaves is written now rather than lost.
    if (m_keyRect) Commit(m_selected, *std::exchange(m_keyRect, {}));
    update();
    QWidget::focusOutEvent(event);
}

void FramePlacementView::Commit(const QString& frameName, const QRect& rect) {
    const std::optional<QRect> stored = m_model.Place(frameName, rect);
    // Repaint even when the model stores nothing, because the drag or key rectangle is already
    // gone and the stored place must show again.
    update();
    if (!stored) return;
    UpdateAccessibleDescription();
    NotifyAccessibility(frameName, QAccessible::LocationChanged);
    emit geometryWritten(frameName);
}

void FramePlacementView::StepSelection(int step) {
    const int count = int(m_model.Frames().size());
    if (count == 0) return;
    const int current = SelectedIndex();
    const int next =
        current < 0 ? (step > 0 ? 0 : count - 1) : ((current + step) % count + count) % count;
    Select(m_model.Frames()[next].name);
}

void FramePlacementView::UpdateAccessibleDescription() {
    // With nothing selected the description is the translated hint shown in each frame; otherwise
    // it is "title: place".
    if (m_selected.isEmpty()) {
        setAccessibleDescription(Tr(m_dm, "LabelDescription.Caption"));
        return;
    }
    const ShownFrame shown = Shown(m_selected);
    setAccessibleDescription(shown.title + QStringLiteral(": ") + shown.place);
}

void FramePlacementView::NotifyAccessibility(const QString& frameName, QAccessible::Event event) {
    // Without an active assistive tool no item interfaces are created just to send events.
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* item = FramePlacementAccessible::ItemOf(this, frameName);
    if (!item) return;
    QAccessibleEvent notice(item, event);
    QAccessible::updateAccessibility(&notice);
}
