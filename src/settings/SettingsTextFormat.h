#pragma once

#include "SettingsDatabase.h"

#include <QString>
#include <QStringView>

#include <optional>

// The readable text form of a part of the settings tree, one value a line:
//
//   ; Tilevista settings export
//
//   [DesktopBackground\Frames\{GUID}]
//   "enabled"=dword:1
//   "notes"=sz:"two\nlines \"quoted\" back\\slash"
//   "howManyTime"=binary:000000000000f03f
//
// A [path] line names a key by its full path below the settings root ([] is the root itself);
// in key names "%" and control characters are written as %XX. Value names and texts are quoted,
// with \\ \" \n \r \t and \xHH escapes. Lines starting with ";" are comments.

// The text form of the key at keyPath and everything below it: every key gets its [path] line,
// also one without values; keys in case-insensitive order, each before its subkeys, values in
// case-insensitive order. Nothing when keyPath names no key. Throws platform::StoreError when the
// store fails or holds a key name the text form cannot carry (empty or with a backslash).
std::optional<QString> ExportSettings(platform::SettingsDatabase& db, const QString& keyPath);

struct ImportResult {
    QString error;  // "line N: what is wrong"; empty when everything was applied
    bool Ok() const { return error.isEmpty(); }
};

// Reads the text form and merges it into the store: creates the keys and writes the values,
// all in one transaction. The whole text is checked first; on an error nothing is changed.
// Throws platform::StoreError when the store fails (the transaction then changes nothing).
ImportResult ImportSettings(platform::SettingsDatabase& db, const QString& text);

// Backslashes and control characters written as escapes (\\ \n \r \t \xHH), so that any text
// fits on one line and can be told apart from the text around it.
QString EscapeText(const QString& text);

// A DWORD as text: signed decimal in the signed 32-bit range, or 0x and hexadecimal digits up to
// 0xFFFFFFFF (the same 32 bits, read as signed). Nothing for any other text.
std::optional<qint32> ParseDword(QStringView text);
