/*
 * Carries out each parsed verb on the settings store and prints the result on standard output.
 * Missing keys and values are reported through Fail. List and Get open a key without creating it
 * and render each value kind as text. Set writes through TSafeRegistry inside one transaction.
 * Import reads and decodes the whole file before ImportSettings sees any of it.
 */
#include "Commands.h"

#include "SettingsTextFormat.h"
#include "StoredTokenCipher.h"
#include "TSafeRegistry.h"
#include "ToolConsole.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QtEndian>

#include <type_traits>

using platform::SettingsDatabase;
using platform::ValueKind;

namespace {

// The time spans the program keeps are 8-byte doubles counting days.
constexpr qsizetype DaysSize = sizeof(double);

QString NoKey(const QString& key) {
    return QStringLiteral("no key \"%1\"").arg(key);
}

QString NoValue(const Command& command) {
    return QStringLiteral("no value \"%1\" in key \"%2\"").arg(*command.name, command.key);
}

// Returns an empty string for an enum value outside the three kinds.
QString KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Dword:
            return QStringLiteral("REG_DWORD");
        case ValueKind::Sz:
            return QStringLiteral("REG_SZ");
        case ValueKind::Binary:
            return QStringLiteral("REG_BINARY");
    }
    return QString();
}

// Prints the subkeys first, each ending in a backslash, and then one tab-separated line per value.
// Unlike Get, every REG_BINARY is shown as hex, even an 8-byte time span.
int List(SettingsDatabase& db, const Command& command) {
    const auto key = db.OpenPath(command.key, false);
    if (!key) return Fail(NoKey(command.key));
    QString out;
    for (const QString& name : db.SubkeyNames(*key))
        out += EscapeText(name) + QStringLiteral("\\\n");
    for (const QString& name : db.ValueNames(*key)) {
        const auto value = db.ReadValue(*key, name);
        if (!value) continue;  // deleted by another process meanwhile
        QString data;
        switch (value->kind) {
            case ValueKind::Dword:
                data = QString::number(value->dword);
                break;
            case ValueKind::Sz:
                data = EscapeText(value->text);
                break;
            case ValueKind::Binary:
                // toHex writes two lowercase digits per byte, so the bytes 0x01 0xAB print as
                // "01ab".
                data = QString::fromLatin1(value->binary.toHex());
                break;
        }
        out += EscapeText(name) + u'\t' + KindName(value->kind) + u'\t' + data + u'\n';
    }
    PrintOut(out);
    return ExitDone;
}

// Prints the data alone with a line end, so scripts can capture it directly.
int Get(SettingsDatabase& db, const Command& command) {
    const auto key = db.OpenPath(command.key, false);
    if (!key) return Fail(NoKey(command.key));
    const auto value = db.ReadValue(*key, *command.name);
    if (!value) return Fail(NoValue(command));
    QString data;
    switch (value->kind) {
        case ValueKind::Dword:
            data = QString::number(value->dword);
            break;
        case ValueKind::Sz:
            // A token value that does not decipher here may be a token in clear: not shown.
            if (StoredTokenCipher::IsTokenValueName(*command.name) &&
                StoredTokenCipher::OfProgram().Decipher(value->text).isEmpty())
                return Fail(
                    QStringLiteral("value \"%1\" in key \"%2\" is not a token enciphered on "
                                   "this machine; it is not shown")
                        .arg(*command.name, command.key));
            data = value->text;
            break;
        case ValueKind::Binary:
            // Exactly 8 bytes are read as a little-endian double; the shortest form prints 1.5
            // days as "1.5". Any other length prints as hex.
            data = value->binary.size() == DaysSize
                       ? QString::number(qFromLittleEndian<double>(value->binary.constData()), 'g',
                                         QLocale::FloatingPointShortest)
                       : QString::fromLatin1(value->binary.toHex());
            break;
    }
    PrintOut(data + u'\n');
    return ExitDone;
}

int Set(SettingsDatabase& db, const Command& command) {
    // The key path and the value land together, or not at all.
    db.InTransaction([&] {
        TSafeRegistry key(db);
        // true lets OpenKey create KEY and the keys above it.
        key.OpenKey(command.key, true);
        // Dispatches on the variant's type: qint32 to WriteInteger, QString to WriteString,
        // TokenText enciphered and then written as a string, and the remaining double to
        // WriteDateTime.
        std::visit(
            [&](const auto& data) {
                using Data = std::decay_t<decltype(data)>;
                if constexpr (std::is_same_v<Data, qint32>)
                    key.WriteInteger(*command.name, data);
                else if constexpr (std::is_same_v<Data, QString>)
                    key.WriteString(*command.name, data);
                else if constexpr (std::is_same_v<Data, TokenText>)
                    key.WriteString(*command.name,
                                    StoredTokenCipher::OfProgram().Encipher(data.plainText));
                else
                    key.WriteDateTime(*command.name, data);
            },
            command.value);
    });
    return ExitDone;
}

int Remove(SettingsDatabase& db, const Command& command) {
    const auto key = db.OpenPath(command.key, false);
    if (!key) return Fail(NoKey(command.key));
    if (command.name) {
        // A false result from DeleteValue is reported as an absent value.
        if (!db.DeleteValue(*key, *command.name)) return Fail(NoValue(command));
    } else if (!db.DeleteKey(*key)) {
        return Fail(NoKey(command.key));
    }
    return ExitDone;
}

int ExportKey(SettingsDatabase& db, const Command& command) {
    const auto text = ExportSettings(db, command.key);
    // An empty result means the key does not exist.
    if (!text) return Fail(NoKey(command.key));
    PrintOut(*text);
    return ExitDone;
}

int Import(SettingsDatabase& db, const Command& command) {
    const bool fromStdin = command.file == QLatin1String("-");
    const QString source = fromStdin ? QStringLiteral("standard input") : command.file;
    QFile file(command.file);
    // For "-" the QFile wraps the already open stdin instead of opening a file named "-".
    const bool opened =
        fromStdin ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) return Fail(QStringLiteral("cannot read %1: %2").arg(source, file.errorString()));
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder(bytes);
    // Rejects any invalid UTF-8 sequence before ImportSettings runs, so a badly encoded file
    // leaves the store untouched.
    if (decoder.hasError()) return Fail(QStringLiteral("%1 is not UTF-8 text").arg(source));
    const ImportResult result = ImportSettings(db, text);
    if (!result.Ok()) return Fail(source + QStringLiteral(": ") + result.error);
    return ExitDone;
}

}  // namespace

int RunCommand(const Command& command, SettingsDatabase& db) {
    switch (command.verb) {
        case Verb::List:
            return List(db, command);
        case Verb::Get:
            return Get(db, command);
        case Verb::Set:
            return Set(db, command);
        case Verb::Delete:
            return Remove(db, command);
        case Verb::Export:
            return ExportKey(db, command);
        case Verb::Import:
            return Import(db, command);
        // Help needs no store; it returns ExitDone without doing anything.
        case Verb::Help:
            break;
    }
    return ExitDone;
}
