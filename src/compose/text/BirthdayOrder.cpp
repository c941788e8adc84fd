/*
 * Puts friends' birthdays in card order relative to today and fills the card texts. OrderBirthdays
 * moves each birth date into the year of from, or the next year when it has gone by, and appends
 * the next-year ones after the rest. BirthdayCardTexts picks the text variants by the day count
 * and fills both with the same numbers.
 */
#include "BirthdayOrder.h"

namespace {

// A 29 February birth is moved to 28 February in years without that day, where the plain date
// would be invalid.
QDate InYear(QDate birth, int year) {
    if (birth.month() == 2 && birth.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 2, 28);
    return QDate(year, birth.month(), birth.day());
}

// Each placeholder is replaced wherever it appears, in any letter case.
QString Fill(QString text, int age, int days) {
    text.replace(QStringLiteral("<#years>"), QString::number(age), Qt::CaseInsensitive);
    text.replace(QStringLiteral("<#days>"), QString::number(days), Qt::CaseInsensitive);
    return text;
}

}  // namespace

QList<ComingBirthday> OrderBirthdays(const TFacebookFriends& friends, QDate today,
                                     bool showYesterday) {
    // Birthdays from this day on are still to come.
    const QDate from = showYesterday ? today.addDays(-1) : today;
    QList<ComingBirthday> coming, passed;
    for (const TFacebookFriend& f : friends) {
        // Friends with no stored birthday (0), or one that converts to no valid date, are left
        // out.
        if (f.birthday == 0) continue;
        const QDate birth = FromTDateTime(f.birthday).date();
        if (!birth.isValid()) continue;
        QDate date = InYear(birth, from.year());
        // Example: today 10 May, a 3 May birthday moves to 3 May next year, a dayCount of 358 when
        // no 29 February lies between.
        if (date < from) date = InYear(birth, from.year() + 1);
        // The age is the year of date minus the birth year, so the age reached on that day.
        ComingBirthday entry{f, date, int(today.daysTo(date)), date.year() - birth.year()};
        (date.year() > today.year() ? passed : coming).append(std::move(entry));
    }
    return coming + passed;
}

std::pair<QString, QString> BirthdayCardTexts(const BirthdayTexts& texts, int dayCount, int age) {
    // A negative dayCount occurs only as -1, yesterday with showYesterday, and takes the "was"
    // text; 0 and 1 have their own day texts, everything larger the general one.
    const QString& ageText = dayCount < 0 ? texts.was : texts.willBe;
    const QString& dayText = dayCount < 0    ? texts.yesterday
                             : dayCount == 0 ? texts.today
                             : dayCount == 1 ? texts.oneDay
                                             : texts.days;
    return {Fill(ageText, age, dayCount), Fill(dayText, age, dayCount)};
}
