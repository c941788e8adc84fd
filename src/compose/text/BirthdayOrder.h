#pragma once

#include "FacebookRecords.h"

#include <QDate>
#include <QList>

// A friend's birthday as the cards show it.
struct ComingBirthday {
    TFacebookFriend friend_;
    QDate date;        // the birthday shown: this year's, or next year's when it has passed
    int dayCount = 0;  // days from today to date: -1 yesterday, 0 today, 1 tomorrow
    int age = 0;       // the age reached on date
};

// The friends with a birthday, in the order the cards show them: first those whose birthday is
// still to come (yesterday's too, with showYesterday), in the friends' order, then those whose
// birthday has passed, counted in the next year. 29 February is 28 February in other years.
QList<ComingBirthday> OrderBirthdays(const TFacebookFriends& friends, QDate today,
                                     bool showYesterday);

// The six texts of a birthday card, as the language file gives them, with their "<#years>" and
// "<#days>" placeholders.
struct BirthdayTexts {
    QString willBe, was, yesterday, today, oneDay, days;
};

// The age text ("was" for a birthday that has passed, else "will be") and the day text of a card.
std::pair<QString, QString> BirthdayCardTexts(const BirthdayTexts& texts, int dayCount, int age);
