/*
 * Helpers that create named captions, check boxes and font lists, fill a font list from the
 * installed scalable families, block signals for a group of controls while they load, and give
 * controls accessible names from their captions. FillFontList leaves the choice of entries and of
 * the selected row to ChooseFont and only turns its result into list items.
 */
#include "EditorControls.h"

#include "FontChoice.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace {

// Looked up once: the font database is slow to ask.
const QStringList& ScalableFamilies() {
    // A function-local static, built on the first call and kept for the rest of the run, so
    // families installed later are not listed.
    static const QStringList families = [] {
        QStringList scalable;
        for (const QString& family : QFontDatabase::families())
            if (QFontDatabase::isScalable(family)) scalable << family;
        scalable.sort(Qt::CaseInsensitive);
        return scalable;
    }();
    return families;
}

QString WithoutMnemonic(QString text) {
    // Removes each "&" that is not followed by another: "&Open" becomes "Open" and "A && B"
    // becomes "A & B".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

}  // namespace

QLabel* CaptionFor(const QString& name, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

QCheckBox* NewCheckBox(const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    return box;
}

QComboBox* NewFontList(const QString& name, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    // The longest family names would make the window wider than a small screen.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(16);
    return list;
}

void FillFontList(QComboBox* list, const QString& stored, const QString& notInstalled) {
    // Clearing and refilling would otherwise report each index change to whatever is connected to
    // the list.
    const QSignalBlocker blocker(list);
    list->clear();
    const FontChoice choice = ChooseFont(ScalableFamilies(), stored);
    for (int i = 0; i < choice.entries.size(); ++i) {
        const QString& family = choice.entries[i];
        // When the stored name is missing, ChooseFont's first entry is that name. It gets the
        // notInstalled text and no item data, so reading its data gives an invalid variant rather
        // than a family.
        if (i == 0 && choice.storedIsMissing) {
            list->addItem(QString(notInstalled)
                              .replace(QStringLiteral("<#font>"), family, Qt::CaseInsensitive));
            continue;
        }
        list->addItem(family, family);
        // FontRole makes the entry draw in its own family.
        list->setItemData(list->count() - 1, QFont(family), Qt::FontRole);
    }
    list->setCurrentIndex(choice.selected);
}

// Each QSignalBlocker unblocks its object when destroyed, so the controls stay blocked for as long
// as the caller keeps the returned vector.
std::vector<QSignalBlocker> BlockSignals(std::initializer_list<QObject*> controls) {
    std::vector<QSignalBlocker> blockers;
    blockers.reserve(controls.size());
    for (QObject* control : controls) blockers.emplace_back(control);
    return blockers;
}

// Buddies take their caption's text first and buttons their own text after it, so a button that
// has text and is also a buddy ends up named after its own text.
void NameControlsByCaptions(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (QWidget* buddy = label->buddy())
            buddy->setAccessibleName(WithoutMnemonic(label->text()));
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (!button->text().isEmpty()) button->setAccessibleName(WithoutMnemonic(button->text()));
}
