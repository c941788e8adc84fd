#pragma once

#include "BirthdayOrder.h"
#include "FrameLayouts.h"
#include "TextSettings.h"

#include <QPoint>
#include <QRect>
#include <QStringList>

struct BirthdayLayoutInput {
    BirthdaySettings settings;
    QRect frame;  // virtual-screen coordinates
    QPoint virtualOffset;
    BirthdayTexts texts;
    QStringList monthNames;  // January first
    QString imagesFolder;    // where the friends' pictures are cached
};

// Fills the frame's grid with the birthdays in their order, starting again from the first when
// cells remain: the first cell, and every cell where the month of the next birthday differs from
// that of the card before, holds a month header, the other cells a birthday card. Empty when
// there is no birthday or no cell.
QList<TImageLayout> LayOutBirthdays(const QList<ComingBirthday>& birthdays,
                                    const BirthdayLayoutInput& input);
