/*
 * Lays out nine image buttons in a 3 by 3 grid and turns each button's click into one
 * clicked(place) signal, where place runs 0 to 8 in reading order. The caller gives the object
 * names and the pictures in that same order. SetHints later looks up each button's hint by its
 * object name.
 */
#include "FrameStepButtons.h"

#include "ImageButton.h"

#include <QGridLayout>

FrameStepButtons::FrameStepButtons(const QString& imagesFolder,
                                   const std::array<const char*, 9>& objectNames,
                                   const std::array<const char*, 9>& pictures, QWidget* parent)
    : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    for (int place = 0; place < 9; ++place) {
        auto* button =
            new ImageButton(imagesFolder, QLatin1String(pictures[std::size_t(place)]), this);
        button->setObjectName(QLatin1String(objectNames[std::size_t(place)]));
        // Reached by Tab like any button; Space or Enter clicks it.
        button->setFocusPolicy(Qt::StrongFocus);
        // Row is place / 3 and column is place % 3, so place 5 goes to row 1, column 2.
        grid->addWidget(button, place / 3, place % 3);
        connect(button, &ImageButton::clicked, this, [this, place] { emit clicked(place); });
        m_buttons[std::size_t(place)] = button;
    }
}

void FrameStepButtons::SetHints(const std::function<QString(const QString&)>& hintOf) {
    for (ImageButton* button : m_buttons) button->SetHint(hintOf(button->objectName()));
}
