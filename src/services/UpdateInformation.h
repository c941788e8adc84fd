#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What the product's data server announces in its update information file, a JSON object:
// {"version":"1.4.0.2","message":"...","files":["https://.../fb-urls.txt"]}.
struct UpdateInformation {
    QString version;
    QString message;
    QStringList files;
};

// None when the bytes are no such object, the version is not dotted numbers ("1", "1.4.0.2"),
// the message is not a text or files is not a list of texts. message and files may be missing
// (empty then).
std::optional<UpdateInformation> ParseUpdateInformation(const QByteArray& bytes);

// Whether the text is one or more numbers of decimal digits joined by dots, each small enough
// for an int.
bool IsVersionText(const QString& text);

// Compares two version texts number by number, a missing number counting as 0 ("1.4" equals
// "1.4.0.0", "1.10" is above "1.9"): below 0, 0 or above 0 as a is older, the same or newer.
// Both must be version texts.
int CompareVersions(const QString& a, const QString& b);
