#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QString>

class FramePlacementView;

// The placement view to assistive technology: a list whose items are the frames on view, each
// named by its title and described by its place and size, selectable, and focused while it is
// the selected frame of the focused view.
class FramePlacementAccessible : public QAccessibleWidget {
public:
    explicit FramePlacementAccessible(FramePlacementView* view);
    ~FramePlacementAccessible() override;

    // Makes the program give every placement view this interface; once is enough.
    static void Install();
    // What a frame's item is, for events about it; none when the frame is not on view.
    static QAccessibleInterface* ItemOf(FramePlacementView* view, const QString& frameName);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    FramePlacementView* View() const;
    QAccessibleInterface* Item(const QString& frameName) const;

    // The items made so far by frame name; Qt owns them once registered.
    mutable QHash<QString, QAccessible::Id> m_items;
};
