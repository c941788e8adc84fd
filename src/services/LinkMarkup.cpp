/*
 * Turns plain text into HTML. Line breaks of any convention become <br>, each line is split at
 * single blanks, and each word goes through MarkupWord. MarkupWord tries hash tag, user name, web
 * address and e-mail address in that order, and otherwise only escapes the word. Because "@" at
 * the start is tested first, "@name" is always a user name, and only words with an "@" further in
 * can become e-mail links.
 */
#include "LinkMarkup.h"

#include <QStringList>

namespace {

// Drops one trailing dot, so "#tag." links to "tag" while the shown text keeps the dot.
QString WithoutFinalDot(const QString& word) {
    return word.endsWith(QLatin1Char('.')) ? word.chopped(1) : word;
}

QString Anchor(QLatin1String targetPrefix, const QString& target, const QString& shown) {
    // Both the target and the shown text are escaped, so a quote in a word cannot end the href
    // attribute.
    return QLatin1String("<a href=\"") + targetPrefix + target.toHtmlEscaped() +
           QLatin1String("\">") + shown.toHtmlEscaped() + QLatin1String("</a>");
}

QString MarkupWord(const QString& word) {
    if (word.startsWith(QLatin1Char('#')))
        return Anchor(QLatin1String("hash_"), WithoutFinalDot(word.mid(1)), word);
    if (word.startsWith(QLatin1Char('@')))
        return Anchor(QLatin1String("at_"), WithoutFinalDot(word.mid(1)), word);
    if (IsWebAddress(word)) return Anchor(QLatin1String("url_"), WithoutFinalDot(word), word);
    if (IsNotEmailAddress(word)) return word.toHtmlEscaped();
    return Anchor(QLatin1String("email_"), WithoutFinalDot(word), word);
}

}  // namespace

QString LinkMarkup(const QString& text) {
    const QString lineBreak = QStringLiteral("<br>");
    QString joined = text;
    // "\r\n" is replaced first so that a Windows line break gives one <br>, not two.
    joined.replace(QLatin1String("\r\n"), lineBreak)
        .replace(QLatin1Char('\r'), lineBreak)
        .replace(QLatin1Char('\n'), lineBreak);
    QStringList lines = joined.split(lineBreak);
    for (QString& line : lines) {
        // Runs of blanks give empty words, which stay so the spacing is kept.
        QStringList words = line.split(QLatin1Char(' '));
        // An empty word falls through every test to the escaped empty string.
        for (QString& word : words) word = MarkupWord(word);
        line = words.join(QLatin1Char(' '));
    }
    return lines.join(lineBreak);
}

bool IsWebAddress(const QString& word) {
    if (word.size() < 7) return false;
    for (const char* start : {"http://", "ftp://", "https://", "www."})
        if (word.startsWith(QLatin1String(start), Qt::CaseInsensitive)) return true;
    return false;
}

bool IsNotEmailAddress(const QString& word) {
    // Lower case lets the refused list catch upper-case umlauts too.
    const QString candidate = word.trimmed().toLower();
    if (candidate.isEmpty()) return true;
    for (const QChar refused : QStringLiteral(" äöüß[]():"))
        if (candidate.contains(refused)) return true;
    const qsizetype at = candidate.indexOf(QLatin1Char('@'));
    if (at <= 0 || at == candidate.size() - 1) return true;
    if (candidate.indexOf(QLatin1Char('@'), at + 1) >= 0) return true;
    const QString domain = candidate.mid(at + 1);
    if (domain.size() < 2) return true;
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    return dot <= 0 || dot == domain.size() - 1;
}
