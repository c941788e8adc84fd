/*
 * Builds the image layouts of a birthday frame. LayOutBirthdays walks the grid cells in fill order
 * and gives each cell either a month header (MonthHeader) or a friend's card (BirthdayCard). Both
 * copy colours, opacities, font and grayscale from the same settings. A header takes the card size
 * of the chosen layout, so it fills one cell exactly like a card.
 */
#include "BirthdayLayouts.h"

#include "CardGrid.h"
#include "PictureCache.h"

namespace {

// Joins only the non-empty name parts with single spaces, so a missing middle name leaves no
// double space; all three empty gives an empty name.
QString FullName(const TFacebookFriend& f) {
    QStringList parts;
    for (const QString& part : {f.first_name, f.middle_name, f.last_name})
        if (!part.isEmpty()) parts << part;
    return parts.join(QLatin1Char(' '));
}

TImageLayout MonthHeader(int month, QPoint cell, const BirthdayLayoutInput& input) {
    const BirthdaySettings& s = input.settings;
    const CardShape shape = BirthdayCardShape(s.layout);
    TImageLayout layout;
    layout.kind = LayoutKind::TextBlock;
    layout.left = cell.x();
    layout.top = cell.y();
    TSimpleBackgroundAndTextPhotoInfo& info = layout.textBlockInfo;
    // month runs 1..12, hence month - 1; value() yields an empty text instead of failing when
    // monthNames is shorter.
    info.text = input.monthNames.value(month - 1);
    info.cardWidth = shape.card.width();
    info.cardHeight = shape.card.height();
    info.backgroundColour = s.backgroundColour;
    info.textColour = s.dateColour;
    info.opacity = s.opacity;
    info.backgroundOpacity = s.backgroundOpacity;
    info.textOpacity = s.dateOpacity;
    // The large layout (1) has cells twice as tall (120 against 60), so its header starts from a
    // larger font.
    info.fontHeight = s.layout == 1 ? 120 : 80;
    info.fontName = s.fontName;
    info.grayscale = s.grayscale;
    return layout;
}

TImageLayout BirthdayCard(const ComingBirthday& birthday, QPoint cell,
                          const BirthdayLayoutInput& input) {
    const BirthdaySettings& s = input.settings;
    TImageLayout layout;
    layout.kind = LayoutKind::BirthdayCard;
    layout.left = cell.x();
    layout.top = cell.y();
    TFacebookBirthdayLayoutInfo& info = layout.birthdayInfo;
    info.friend_ = birthday.friend_;
    info.name = FullName(birthday.friend_);
    // The caption carries the same full name as the card itself.
    layout.caption = info.name;
    info.backgroundColour = s.backgroundColour;
    info.nameColour = s.nameColour;
    info.infoColour = s.infoColour;
    info.dateColour = s.dateColour;
    info.layout = s.layout;
    info.opacity = s.opacity;
    info.backgroundOpacity = s.backgroundOpacity;
    info.nameOpacity = s.nameOpacity;
    info.infoOpacity = s.infoOpacity;
    info.dateOpacity = s.dateOpacity;
    info.avatarOpacity = s.avatarOpacity;
    info.fontName = s.fontName;
    // Both texts come back with the day count and age already put into their placeholders.
    std::tie(info.ageText, info.dayText) =
        BirthdayCardTexts(input.texts, birthday.dayCount, birthday.age);
    info.dayOfMonth = birthday.date.day();
    info.grayscale = s.grayscale;
    const QString& picture = birthday.friend_.pic_square;
    // Only a friend with a picture URL gets a lookup, by MD5Name of the URL in the images folder;
    // when nothing is cached avatarFile stays empty and the card is drawn without a picture.
    if (!picture.isEmpty())
        info.avatarFile = FindCachedPicture(MD5Name(picture), input.imagesFolder);
    return layout;
}

}  // namespace

QList<TImageLayout> LayOutBirthdays(const QList<ComingBirthday>& birthdays,
                                    const BirthdayLayoutInput& input) {
    // Returning here keeps the modulo below from dividing by zero.
    if (birthdays.isEmpty()) return {};
    const QList<QPoint> cells =
        CardGridCells(input.frame, input.virtualOffset, BirthdayCardShape(input.settings.layout),
                      input.settings.horizontalOrder);
    QList<TImageLayout> layouts;
    // next counts cards only, so headers do not use up a birthday, and taking it modulo the count
    // repeats the list while cells remain.
    qsizetype next = 0;
    int month = 0;  // of the card before; none yet
    for (const QPoint& cell : cells) {
        // Example: birthdays March, March, April over seven cells give header March, card, card,
        // header April, card, then the first March birthday again as header March, card.
        const ComingBirthday& birthday = birthdays[next % birthdays.size()];
        if (birthday.date.month() != month) {
            month = birthday.date.month();
            layouts.append(MonthHeader(month, cell, input));
            // The header takes this cell; the same birthday is tried again in the next cell, where
            // its month now matches.
            continue;
        }
        layouts.append(BirthdayCard(birthday, cell, input));
        ++next;
    }
    return layouts;
}
