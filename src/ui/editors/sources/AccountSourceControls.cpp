/*
 * Builds the controls shared by the account source editors and ties each one to its model through
 * a handler that writes every change at once. Each builder sets the control's initial state from
 * the model before connecting, so loading writes nothing. The account list is the exception: it
 * writes its selection explicitly. Handlers hold the model by reference, so the model must outlive
 * the controls.
 */
#include "AccountSourceControls.h"

#include "EditorControls.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

void BindAccountList(QComboBox* list, const QList<AccountEntry>& entries,
                     AccountSourceModel& model) {
    {
        // Signals are blocked while the list is filled, so clearing and adding items do not write
        // passing selections to the model.
        const QSignalBlocker blocker(list);
        list->clear();
        for (const AccountEntry& entry : entries) list->addItem(entry.text, entry.id);
        list->setCurrentIndex(ChosenAccountIndex(entries, model.AccountId()));
    }
    const auto write = [list, &model](int index) {
        if (index >= 0) model.WriteAccountId(list->itemData(index).toString());
    };
    QObject::connect(list, &QComboBox::currentIndexChanged, list, write);
    // Writes the loaded selection once; an empty list has index -1 and writes nothing.
    write(list->currentIndex());
}

QCheckBox* NewFlagBox(const SourceFlag& flag, AccountSourceModel& model, QWidget* parent) {
    QCheckBox* box = NewCheckBox(QLatin1String(flag.control), parent);
    // Checked before connecting, so the stored value is not written back.
    box->setChecked(model.Flag(flag));
    QObject::connect(box, &QCheckBox::toggled, box,
                     [&model, flag](bool on) { model.WriteFlag(flag, on); });
    return box;
}

QWidget* NewPhotoOrderChoice(PhotoSourceModel& model, QWidget* parent) {
    auto* choice = new QWidget(parent);
    choice->setObjectName(QStringLiteral("PanelOrder"));
    const std::pair<const char*, PhotoOrder> radios[] = {
        {"RadioButtonOrderByDate", PhotoOrder::ByDate},
        {"RadioButtonOrderByLikes", PhotoOrder::ByLikes},
        {"RadioButtonOrderByMixed", PhotoOrder::Mixed},
    };
    auto* layout = new QVBoxLayout(choice);
    layout->setContentsMargins({});
    auto* caption = new QLabel(choice);
    caption->setObjectName(QStringLiteral("LabelOrder"));
    layout->addWidget(caption);
    const PhotoOrder stored = model.Order();
    QList<std::pair<QRadioButton*, PhotoOrder>> buttons;
    for (const auto& [name, order] : radios) {
        auto* radio = new QRadioButton(choice);
        radio->setObjectName(QLatin1String(name));
        // A stored order that matches none of the three leaves every button unchecked.
        radio->setChecked(order == stored);
        layout->addWidget(radio);
        buttons.append({radio, order});
    }
    // The caption's shortcut moves focus to the first button.
    caption->setBuddy(buttons.first().first);
    // One handler for all three, as the choice is one value.
    const auto chosen = [&model, buttons](bool on) {
        // Radios in one parent are exclusive, so one choice toggles one button off and another on;
        // only the on signal acts, so each choice is written once.
        if (!on) return;
        for (const auto& [radio, order] : buttons)
            if (radio->isChecked()) model.WriteOrder(order);
    };
    for (const auto& [radio, order] : buttons)
        QObject::connect(radio, &QRadioButton::toggled, choice, chosen);
    return choice;
}

QWidget* NewQualityBar(PhotoSourceModel& model, int lowestPosition, QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("PanelQuality"));
    auto* slider = new QSlider(Qt::Horizontal, bar);
    slider->setObjectName(QStringLiteral("TrackBarQuality"));
    // Positions run up to 0, so lowestPosition must not be positive; for example, -3 gives four
    // positions, -3 to 0.
    slider->setRange(lowestPosition, 0);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    // Set before connecting, so loading does not write; the slider moves a stored position that
    // lies outside the range into it.
    slider->setValue(model.QualityPosition());
    auto* lower = new QLabel(bar);
    lower->setObjectName(QStringLiteral("LabelQualityLower"));
    auto* higher = new QLabel(bar);
    higher->setObjectName(QStringLiteral("LabelQualityHigher"));
    auto* layout = new QGridLayout(bar);
    layout->setContentsMargins({});
    layout->addWidget(CaptionFor(QStringLiteral("LabelQuality"), slider, bar), 0, 0, 1, 3);
    layout->addWidget(lower, 1, 0);
    layout->addWidget(slider, 1, 1);
    layout->addWidget(higher, 1, 2);
    layout->setColumnStretch(1, 1);
    QObject::connect(slider, &QSlider::valueChanged, slider,
                     [&model](int position) { model.WriteQualityPosition(position); });
    return bar;
}
