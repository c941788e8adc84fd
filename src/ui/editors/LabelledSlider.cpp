/*
 * Builds one row of caption, slider and value label. The label follows the slider through
 * ShowValue, either as a plain number or as the text from the function SetValueText installs. Show
 * moves the slider without emitting its signals but still updates the label, so a loaded value
 * does not look like a user change.
 */
#include "LabelledSlider.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

LabelledSlider::LabelledSlider(const QString& captionName, const QString& sliderName,
                               const QString& valueName, int minimum, int maximum, QWidget* parent)
    : QWidget(parent),
      m_caption(new QLabel(this)),
      m_slider(new QSlider(Qt::Horizontal, this)),
      m_value(new QLabel(this)) {
    m_caption->setObjectName(captionName);
    m_slider->setObjectName(sliderName);
    m_value->setObjectName(valueName);
    // The same tag the background tab puts on its live value labels.
    m_value->setProperty("tag", -1);
    m_caption->setBuddy(m_slider);
    m_slider->setRange(minimum, maximum);
    // A tenth of the range, but at least 1: 0 to 255 gives 25, and 0 to 5 gives 1.
    m_slider->setPageStep(std::max(1, (maximum - minimum) / 10));
    // Room for the widest number, so that the bar does not jump as the value changes.
    m_value->setMinimumWidth(m_value->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_caption);
    row->addWidget(m_slider, 1);
    row->addWidget(m_value);
    connect(m_slider, &QSlider::valueChanged, this, &LabelledSlider::ShowValue);
}

void LabelledSlider::SetValueText(std::function<QString(int)> valueText) {
    m_valueText = std::move(valueText);
    // Room for the ends' texts too, so that the bar keeps its length wherever it stands.
    const QFontMetrics metrics = m_value->fontMetrics();
    int widest = m_value->minimumWidth();
    // Only the minimum and maximum are measured, and the width only grows: an end text narrower
    // than "0000" leaves it unchanged.
    for (const int end : {m_slider->minimum(), m_slider->maximum()})
        widest = std::max(widest, metrics.horizontalAdvance(m_valueText(end)));
    m_value->setMinimumWidth(widest);
    // Redraws the current value in the new form.
    ShowValue();
}

void LabelledSlider::Show(int value) {
    // valueChanged is blocked, so ShowValue has to be called by hand.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(value);
    ShowValue();
}

void LabelledSlider::ShowValue() {
    const int value = m_slider->value();
    m_value->setText(m_valueText ? m_valueText(value) : QString::number(value));
}
