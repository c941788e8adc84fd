#pragma once

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

class ImageButton;

// A 3 x 3 block of picture buttons (the frame editor's position or size block), in reading order.
class FrameStepButtons : public QWidget {
    Q_OBJECT
public:
    // One object name and one picture name per place, in reading order; the pictures come from
    // the images folder in their three states.
    FrameStepButtons(const QString& imagesFolder, const std::array<const char*, 9>& objectNames,
                     const std::array<const char*, 9>& pictures, QWidget* parent = nullptr);

    ImageButton* Button(int place) const { return m_buttons[std::size_t(place)]; }
    // Each button's hint from hintOf(object name).
    void SetHints(const std::function<QString(const QString&)>& hintOf);

signals:
    void clicked(int place);

private:
    std::array<ImageButton*, 9> m_buttons{};
};
