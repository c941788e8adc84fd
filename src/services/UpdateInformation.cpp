/*
 * Reads the update information file and compares version texts. VersionNumbers is the single
 * parser behind both IsVersionText and CompareVersions, and an empty list from it means "not a
 * version". ParseUpdateInformation rejects the whole file when any field has the wrong type
 * instead of keeping the rest.
 */
#include "UpdateInformation.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

namespace {

// A version has at most this many numbers; longer texts are not versions of this program.
constexpr qsizetype MostVersionNumbers = 8;

QList<int> VersionNumbers(const QString& text) {
    QList<int> numbers;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() > MostVersionNumbers) return {};
    for (const QString& part : parts) {
        // Empty parts ("1..2", "1.") are refused. At most 9 digits keeps toInt within an int,
        // since 999999999 is below 2147483647.
        if (part.isEmpty() || part.size() > 9) return {};
        for (const QChar c : part)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
        numbers << part.toInt();
    }
    return numbers;
}

}  // namespace

bool IsVersionText(const QString& text) {
    return !VersionNumbers(text).isEmpty();
}

int CompareVersions(const QString& a, const QString& b) {
    const QList<int> left = VersionNumbers(a);
    const QList<int> right = VersionNumbers(b);
    // The shorter list is padded with zeros: "1.10" against "1.9" compares 1 with 1, then 10 with
    // 9, and gives 1.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const int x = i < left.size() ? left[i] : 0;
        const int y = i < right.size() ? right[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

std::optional<UpdateInformation> ParseUpdateInformation(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue version = object.value(QLatin1String("version"));
    if (!version.isString() || !IsVersionText(version.toString())) return std::nullopt;
    UpdateInformation information;
    information.version = version.toString();
    const QJsonValue message = object.value(QLatin1String("message"));
    // A missing message reads as an empty text through toString.
    if (!message.isUndefined() && !message.isString()) return std::nullopt;
    information.message = message.toString();
    const QJsonValue files = object.value(QLatin1String("files"));
    if (!files.isUndefined() && !files.isArray()) return std::nullopt;
    // A missing files value gives an empty array; a single non-text entry rejects the whole file.
    for (const QJsonValue file : files.toArray()) {
        if (!file.isString()) return std::nullopt;
        information.files << file.toString();
    }
    return information;
}
