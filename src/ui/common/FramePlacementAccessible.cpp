/*
 * Presents the placement view to assistive technology as a list whose items are the frames it
 * shows. A factory, installed once, gives each FramePlacementView a FramePlacementAccessible. That
 * interface creates FrameItem objects lazily by frame name, registers them with QAccessible and
 * keeps their ids, so repeated queries return the same item. Items read everything live from the
 * view (title, place text, drawn rectangle, selection). They report themselves invalid once their
 * frame is no longer shown or the view is gone.
 */
#include "FramePlacementAccessible.h"

#include "FramePlacementView.h"

#include <QPointer>

namespace {

// One frame of the view as a list item. It stays valid while the view shows the frame.
class FrameItem : public QAccessibleInterface {
public:
    // An item is identified by frame name, not by position, so it keeps pointing at the same frame
    // when frames before it come or go.
    FrameItem(FramePlacementView* view, const QString& frameName)
        : m_view(view), m_frameName(frameName) {}

    bool isValid() const override {
        // m_view is a QPointer, which turns null when the view is destroyed, so this also covers
        // items that outlive their view.
        return m_view && m_view->ShownFrameNames().contains(m_frameName);
    }
    // The frame has no QObject of its own; it exists only as a rectangle inside the view.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Name is the frame's title and Description its place text, e.g. "100, 50, 800 × 600"; any
    // other text kind is empty.
    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        const FramePlacementView::ShownFrame shown = m_view->Shown(m_frameName);
        if (kind == QAccessible::Name) return shown.title;
        if (kind == QAccessible::Description) return shown.place;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        // Shown() gives the drawn rectangle in view pixels, while accessibility expects screen
        // coordinates, so its corner is mapped to global.
        const QRect frame = m_view->Shown(m_frameName).frame;
        return QRect(m_view->mapToGlobal(frame.topLeft()), frame.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    // Selectable and focusable are reported even for an invalid item; only the selected frame can
    // be focused, and only while the view itself has focus.
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selected = m_view->Selected() == m_frameName;
        state.focused = state.selected && m_view->hasFocus();
        return state;
    }

private:
    QPointer<FramePlacementView> m_view;
    const QString m_frameName;
};

QAccessibleInterface* PlacementFactory(const QString& className, QObject* object) {
    // The name check picks out this view class; isWidgetType guards the static_cast against a
    // non-widget object with that class name.
    if (className == QLatin1String("FramePlacementView") && object && object->isWidgetType())
        return new FramePlacementAccessible(static_cast<FramePlacementView*>(object));
    return nullptr;
}

}  // namespace

FramePlacementAccessible::FramePlacementAccessible(FramePlacementView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

// Each cached id was registered with QAccessible in Item(), so the registry deletes those
// interfaces when the list interface goes away.
FramePlacementAccessible::~FramePlacementAccessible() {
    for (const QAccessible::Id id : std::as_const(m_items))
        QAccessible::deleteAccessibleInterface(id);
}

void FramePlacementAccessible::Install() {
    // A function-local static is initialised once, so repeated Install calls from every view's
    // constructor add the factory only the first time.
    static const bool installed = [] {
        QAccessible::installFactory(PlacementFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QAccessibleInterface* FramePlacementAccessible::ItemOf(FramePlacementView* view,
                                                       const QString& frameName) {
    // The cast is null when the view's interface did not come from this class's factory; nothing
    // is created in that case.
    auto* placement =
        dynamic_cast<FramePlacementAccessible*>(QAccessible::queryAccessibleInterface(view));
    // Checking the shown names first keeps items from being made and cached for frames that are
    // not on view, such as an empty selection.
    if (!placement || !view->ShownFrameNames().contains(frameName)) return nullptr;
    return placement->Item(frameName);
}

FramePlacementView* FramePlacementAccessible::View() const {
    return static_cast<FramePlacementView*>(widget());
}

QAccessibleInterface* FramePlacementAccessible::Item(const QString& frameName) const {
    auto found = m_items.constFind(frameName);
    // Returning the cached id's interface keeps item identity stable across calls, which assistive
    // tools rely on to match events to children.
    if (found != m_items.constEnd()) return QAccessible::accessibleInterface(*found);
    const QAccessible::Id id =
        QAccessible::registerAccessibleInterface(new FrameItem(View(), frameName));
    m_items.insert(frameName, id);
    return QAccessible::accessibleInterface(id);
}

int FramePlacementAccessible::childCount() const {
    return int(View()->ShownFrameNames().size());
}

QAccessibleInterface* FramePlacementAccessible::child(int index) const {
    const QStringList names = View()->ShownFrameNames();
    if (index < 0 || index >= names.size()) return nullptr;
    return Item(names[index]);
}

// The child's index is its current position among the shown names, so an item cached for a frame
// that is no longer shown yields -1.
int FramePlacementAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (auto it = m_items.constBegin(); it != m_items.constEnd(); ++it)
        if (QAccessible::accessibleInterface(*it) == child)
            return int(View()->ShownFrameNames().indexOf(it.key()));
    return -1;
}

QAccessibleInterface* FramePlacementAccessible::childAt(int x, int y) const {
    // Assistive tools pass screen coordinates; FrameAt expects view coordinates and returns the
    // topmost frame there, or empty for none.
    const QString name = View()->FrameAt(View()->mapFromGlobal(QPoint(x, y)));
    return name.isEmpty() ? nullptr : Item(name);
}

QAccessibleInterface* FramePlacementAccessible::focusChild() const {
    // Focus belongs to an item only while the view has focus and a frame is selected; otherwise
    // the view itself keeps focus.
    if (!View()->hasFocus() || View()->Selected().isEmpty()) return nullptr;
    return Item(View()->Selected());
}
