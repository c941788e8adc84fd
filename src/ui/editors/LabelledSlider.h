#pragma once

#include <QLabel>
#include <QSlider>
#include <QWidget>

#include <functional>

// A bar with its caption before it and its value after it: the caption is the bar's buddy (its
// mnemonic reaches the bar) and the value label shows what valueText makes of the position.
// The caption and the bar take the object names given; the value label shows a live value.
class LabelledSlider : public QWidget {
    Q_OBJECT
public:
    LabelledSlider(const QString& captionName, const QString& sliderName, const QString& valueName,
                   int minimum, int maximum, QWidget* parent = nullptr);

    QSlider* Slider() const { return m_slider; }
    // How the value label shows a position; the number itself unless set.
    void SetValueText(std::function<QString(int)> valueText);
    // Moves the bar without the valueChanged signal, and shows the value.
    void Show(int value);
    void ShowValue();

private:
    QLabel* m_caption;
    QSlider* m_slider;
    QLabel* m_value;
    std::function<QString(int)> m_valueText;
};
