/*
 * Small text helpers for web addresses and answers: percent-encoding, reading one raw query value
 * and splitting a text into lines.
 */
#include "WebText.h"

#include <QRegularExpression>

QString UrlEncode(const QString& text) {
    // Qt's default keeps exactly the unreserved characters and writes upper-case digits.
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

std::optional<QString> QueryValue(const QString& name, const QString& addressOrAnswer) {
    const qsizetype question = addressOrAnswer.indexOf(QLatin1Char('?'));
    // Without a "?", the whole text is read as the query, so form-encoded answers work too.
    const QString query = question < 0 ? addressOrAnswer : addressOrAnswer.mid(question + 1);
    for (const QString& piece : query.split(QLatin1Char('&'))) {
        const qsizetype equals = piece.indexOf(QLatin1Char('='));
        // Pieces without "=" are skipped, and a value may itself contain "=".
        if (equals >= 0 && QStringView(piece).left(equals) == name) return piece.mid(equals + 1);
    }
    return std::nullopt;
}

QStringList SplitAtSeparator(const QString& text, const QString& separator) {
    if (text.isEmpty()) return {};
    QString pattern = QStringLiteral("\r\n|\r|\n");
    // An empty separator would match between every two characters.
    if (!separator.isEmpty()) pattern += QLatin1Char('|') + QRegularExpression::escape(separator);
    // With the separator "<br>", "a<BR>b\nc" splits into "a", "b" and "c".
    return text.split(QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption));
}
