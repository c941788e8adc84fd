// The readable text form of a part of the settings tree (export and import).
#include "SettingsTextFormat.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

using platform::KeyId;
using platform::SettingsDatabase;
using platform::StoredValue;
using platform::StoreError;
using platform::ValueKind;

namespace {

// Starts every export. On import it is a ; comment line, so it is skipped.
constexpr QLatin1String Header("; Tilevista settings export\n");
// A value line is a quoted name, =, then one of these tags and the value; the tag picks the kind.
constexpr QLatin1String DwordTag("dword:");
constexpr QLatin1String SzTag("sz:");
constexpr QLatin1String BinaryTag("binary:");

bool IsControl(QChar c) {
    // C0 codes and DEL are written as escapes, so an exported text never breaks or hides a line.
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// The value of two hexadecimal digits at the start of text; -1 when they are not there.
int HexByteAt(QStringView text) {
    if (text.size() < 2) return -1;
    const int high = HexDigitValue(text[0]);
    const int low = HexDigitValue(text[1]);
    // For example, "7f" gives 7*16+15 = 127. Either digit may be in upper or lower case.
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

QString TwoHexDigits(QChar c) {
    // Called only for control characters and %, so the code always fits in two digits. The escape
    // character 0x1B gives "1B".
    return QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
}

// The reverse of TakeQuoted: backslash, newline, return and tab get letter escapes, and other
// control characters get \xXX. A quote is escaped only inQuotes; EscapeText passes false, so
// quotes outside a quoted text stay as they are.
void AppendEscaped(QString& out, QStringView text, bool inQuotes) {
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'\\':
                out += u"\\\\";
                break;
            case u'\n':
                out += u"\\n";
                break;
            case u'\r':
                out += u"\\r";
                break;
            case u'\t':
                out += u"\\t";
                break;
            case u'"':
                out += inQuotes ? u"\\\"" : u"\"";
                break;
            default:
                if (IsControl(c))
                    out += QLatin1String("\\x") + TwoHexDigits(c);
                else
                    out += c;
        }
    }
}

QString Quoted(QStringView text) {
    QString out = QStringLiteral("\"");
    AppendEscaped(out, text, true);
    return out + u'"';
}

// A key name inside a [path] line: backslashes separate names and escapes would be mistaken
// for them, so "%" and control characters become %XX.
QString EscapedKeyName(const QString& name) {
    QString out;
    for (const QChar c : name) {
        // For example, "50%" becomes "50%25" and a tab becomes "%09". Backslashes are never
        // escaped here, because ExportKey refuses such names first.
        if (c == u'%' || IsControl(c))
            out += u'%' + TwoHexDigits(c);
        else
            out += c;
    }
    return out;
}

// Case-insensitive order, with the exact text breaking ties so the order never depends on the
// order the store hands the names out in.
QStringList SortedNames(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        // For example, "b", "a", "A" sort as "A", "a", "b": A and a tie without case, and exactly
        // "A" comes before "a".
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString ValueLine(const QString& name, const StoredValue& value) {
    QString line = Quoted(name) + u'=';
    switch (value.kind) {
        case ValueKind::Dword:
            line += DwordTag + QString::number(value.dword);
            break;
        case ValueKind::Sz:
            line += SzTag + Quoted(value.text);
            break;
        case ValueKind::Binary:
            // Bytes are written as lower-case hex with no separators, which ParseHex reads back.
            line += BinaryTag + QLatin1String(value.binary.toHex());
            break;
    }
    return line + u'\n';
}

void ExportKey(SettingsDatabase& db, KeyId key, const QString& path, QString& out) {
    // Every key gets its own [path] line, even with no values, so an import recreates empty keys.
    // The root's empty path gives "[]".
    out += QLatin1String("\n[") + path + QLatin1String("]\n");
    for (const QString& name : SortedNames(db.ValueNames(key)))
        if (const auto value = db.ReadValue(key, name)) out += ValueLine(name, *value);
    for (const QString& name : SortedNames(db.SubkeyNames(key))) {
        // An empty name or one holding a backslash cannot survive the [path] form, which splits on
        // backslashes and rejects empty names. The whole export fails rather than writing text
        // that would import as a different tree.
        if (name.isEmpty() || name.contains(u'\\'))
            throw StoreError(QStringLiteral("settings store: a key below \"%1\" is named \"%2\", "
                                            "which the text form cannot hold")
                                 .arg(path, name)
                                 .toStdString());
        const QString subPath = (path.isEmpty() ? QString() : path + u'\\') + EscapedKeyName(name);
        // Subkeys follow SortedNames order, so two exports of the same tree give the same text;
        // the recursion goes as deep as the tree.
        if (const auto sub = db.FindSubkey(key, name)) ExportKey(db, *sub, subPath, out);
    }
}

struct FoundKey {
    KeyId id;
    QString path;  // escaped, with each name in the case it is stored in
};

// Resolves keyPath one name at a time from the root. Alongside the id, it builds the escaped path
// in the stored case, so an export asked for in another case still prints the tree's own names. A
// path that SplitKeyPath rejects, or a missing name, gives none.
std::optional<FoundKey> FindKey(SettingsDatabase& db, const QString& keyPath) {
    FoundKey found{SettingsDatabase::RootKey, QString()};
    const auto parts = platform::SplitKeyPath(keyPath);
    if (!parts) return std::nullopt;
    for (const QString& part : *parts) {
        const auto sub = db.FindSubkey(found.id, part);
        if (!sub) return std::nullopt;
        // The store folds only ASCII letters, so a name equal without regard to case may still
        // be another key (an upper- and a lower-case umlaut): the id decides.
        const QStringList siblings = db.SubkeyNames(found.id);
        const auto stored = std::find_if(siblings.begin(), siblings.end(), [&](const QString& n) {
            return QString::compare(n, part, Qt::CaseInsensitive) == 0 &&
                   db.FindSubkey(found.id, n) == sub;
        });
        if (!found.path.isEmpty()) found.path += u'\\';
        // Falls back to the name as asked when no listed sibling has the found id.
        found.path += EscapedKeyName(stored != siblings.end() ? *stored : part);
        found.id = *sub;
    }
    return found;
}

// What is wrong with the line being read; becomes "line N: ...".
struct SyntaxError {
    QString what;
};

// Reads a quoted text at the start of rest and moves rest past it.
QString TakeQuoted(QStringView& rest) {
    // rest must begin at the opening quote. Only the escapes that AppendEscaped writes are
    // accepted; any other backslash pair is an error rather than being dropped.
    if (!rest.startsWith(u'"')) throw SyntaxError{QStringLiteral("expected a text in quotes")};
    QString text;
    qsizetype i = 1;
    for (;;) {
        if (i >= rest.size())
            throw SyntaxError{QStringLiteral("the text in quotes has no closing quote")};
        const QChar c = rest[i++];
        if (c == u'"') break;
        if (c != u'\\') {
            text += c;
            continue;
        }
        if (i >= rest.size())
            throw SyntaxError{QStringLiteral("the text in quotes has no closing quote")};
        const QChar escape = rest[i++];
        switch (escape.unicode()) {
            case u'\\':
                text += u'\\';
                break;
            case u'"':
                text += u'"';
                break;
            case u'n':
                text += u'\n';
                break;
            case u'r':
                text += u'\r';
                break;
            case u't':
                text += u'\t';
                break;
            case u'x': {
                const int code = HexByteAt(rest.mid(i));
                if (code < 0)
                    throw SyntaxError{QStringLiteral("\\x must be followed by two hex digits")};
                // \x gives a code of at most 0xFF, so \x1b decodes to U+001B; i then moves past
                // the two digits.
                text += QChar(code);
                i += 2;
                break;
            }
            default:
                throw SyntaxError{
                    QStringLiteral("unknown escape \\%1 (use \\\\ for a backslash)").arg(escape)};
        }
    }
    // rest is left just after the closing quote, for the caller to check what follows.
    rest = rest.mid(i);
    return text;
}

QString UnescapedKeyName(QStringView text) {
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            name += text[i];
            continue;
        }
        // For example, "50%25" decodes to "50%". A % followed by fewer than two hex digits fails.
        const int code = HexByteAt(text.mid(i + 1));
        if (code < 0)
            throw SyntaxError{QStringLiteral("% in a key name must be followed by two hex digits")};
        name += QChar(code);
        i += 2;
    }
    // Checked after decoding, because %5C would otherwise carry a backslash into a single name and
    // split it on import.
    if (name.contains(u'\\'))
        throw SyntaxError{QStringLiteral("a key name cannot contain a backslash")};
    return name;
}

// "[A\B]" to "A\B" with the escapes resolved; "[]" is the root.
QString ParseKeyLine(QStringView line) {
    if (!line.endsWith(u']')) throw SyntaxError{QStringLiteral("a key line must end with ]")};
    // Drops the [ and the ], which the caller and the check above have already seen.
    const QStringView path = line.mid(1, line.size() - 2);
    if (path.isEmpty()) return QString();
    QStringList names;
    // The path is split before unescaping, so an escaped backslash can never act as a separator.
    for (const QStringView part : path.split(u'\\')) {
        if (part.isEmpty())
            throw SyntaxError{
                QStringLiteral("the key path has an empty name (two backslashes "
                               "in a row, or one at an end)")};
        names << UnescapedKeyName(part);
    }
    // Names are joined back with plain backslashes, the path form that ImportSettings hands to
    // OpenPath.
    return names.join(u'\\');
}

QByteArray ParseHex(QStringView digits) {
    // For example, "0a1" has an odd length and fails; "" gives an empty byte array.
    if (digits.size() % 2 != 0)
        throw SyntaxError{QStringLiteral("binary: needs an even number of hex digits")};
    QByteArray bytes;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int byte = HexByteAt(digits.mid(i));
        if (byte < 0)
            throw SyntaxError{QStringLiteral("binary: takes hex digits only, found \"%1\"")
                                  .arg(digits.mid(i, 2))};
        bytes += char(byte);
    }
    return bytes;
}

std::pair<QString, StoredValue> ParseValueLine(QStringView line) {
    QString name = TakeQuoted(line);
    if (!line.startsWith(u'='))
        throw SyntaxError{QStringLiteral("expected = right after the value name")};
    line = line.mid(1);
    if (line.startsWith(DwordTag)) {
        // ParseDword takes the whole rest of the line, so any trailing text makes it fail.
        const auto number = ParseDword(line.mid(DwordTag.size()));
        if (!number)
            throw SyntaxError{
                QStringLiteral("dword: takes a signed 32-bit decimal number or 0x "
                               "and up to 8 hex digits")};
        return {std::move(name), StoredValue::FromDword(*number)};
    }
    if (line.startsWith(SzTag)) {
        line = line.mid(SzTag.size());
        const QString text = TakeQuoted(line);
        // TakeQuoted stops at the closing quote, so sz: must check for trailing text itself.
        if (!line.isEmpty())
            throw SyntaxError{
                QStringLiteral("unexpected \"%1\" after the closing quote").arg(line)};
        return {std::move(name), StoredValue::FromText(text)};
    }
    if (line.startsWith(BinaryTag))
        return {std::move(name), StoredValue::FromBinary(ParseHex(line.mid(BinaryTag.size())))};
    throw SyntaxError{QStringLiteral("expected dword:, sz: or binary: after =")};
}

struct Section {
    QString path;
    std::vector<std::pair<QString, StoredValue>> values;
};

std::vector<Section> ParseSections(QStringView text) {
    if (text.startsWith(QChar(0xFEFF))) text = text.mid(1);  // a byte order mark from an editor
    std::vector<Section> sections;
    // Splits on \n only; trimmed() then removes a \r from a CRLF line end and any spaces around
    // each line.
    const QList<QStringView> lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i].trimmed();
        try {
            // Blank lines and ; comments are skipped wherever they are.
            if (line.isEmpty() || line.startsWith(u';')) continue;
            if (line.startsWith(u'[')) {
                // A repeated [path] adds another section for the same key; import writes sections
                // in order, so the later values win.
                sections.push_back({ParseKeyLine(line), {}});
            } else if (line.startsWith(u'"')) {
                if (sections.empty())
                    throw SyntaxError{QStringLiteral("a value before the first [key] line")};
                sections.back().values.push_back(ParseValueLine(line));
            } else {
                throw SyntaxError{
                    QStringLiteral("expected a [key] line, a \"value\" line or a ; "
                                   "comment")};
            }
        } catch (SyntaxError& error) {
            error.what = QStringLiteral("line %1: %2").arg(i + 1).arg(error.what);
            throw;
        }
    }
    return sections;
}

}  // namespace

std::optional<QString> ExportSettings(SettingsDatabase& db, const QString& keyPath) {
    std::optional<QString> text;
    // One transaction, so that a writer in another process cannot change the tree half-way.
    db.InTransaction([&] {
        const auto key = FindKey(db, keyPath);
        // A key that is not found gives none, so the caller can tell it apart from an empty tree,
        // which still gets the header and a [path] line.
        if (!key) return;
        text = QString(Header);
        ExportKey(db, key->id, key->path, *text);
    });
    return text;
}

ImportResult ImportSettings(SettingsDatabase& db, const QString& text) {
    std::vector<Section> sections;
    try {
        // The whole text is parsed before anything is written, so a syntax error anywhere leaves
        // the store untouched.
        sections = ParseSections(text);
    } catch (const SyntaxError& error) {
        // The result carries the message. On success, a default ImportResult is returned.
        return {error.what};
    }
    db.InTransaction([&] {
        for (const Section& section : sections) {
            // All sections go in one transaction. OpenPath with true is called for each section's
            // path; values in the text overwrite values of the same name, and nothing here deletes
            // values that the text leaves out.
            const KeyId key = *db.OpenPath(section.path, true);
            for (const auto& [name, value] : section.values) db.WriteValue(key, name, value);
        }
    });
    return {};
}

QString EscapeText(const QString& text) {
    QString out;
    AppendEscaped(out, text, false);
    return out;
}

// Hex needs 0x and a value of at most 32 bits, read as the unsigned pattern, so 0xFFFFFFFF gives
// -1. Decimal takes an optional minus sign and must lie in the signed 32-bit range: -2147483648
// fits, while 2147483648 fails.
std::optional<qint32> ParseDword(QStringView text) {
    const bool isHex = text.startsWith(u"0x", Qt::CaseInsensitive);
    // A minus sign is allowed only before decimal digits, and a plus sign never; the digit check
    // also rejects spaces.
    const QStringView digits = isHex ? text.mid(2) : text.startsWith(u'-') ? text.mid(1) : text;
    const bool allDigits = std::all_of(digits.begin(), digits.end(), [isHex](QChar c) {
        return isHex ? HexDigitValue(c) >= 0 : (c >= u'0' && c <= u'9');
    });
    if (digits.isEmpty() || !allDigits) return std::nullopt;
    bool ok = false;
    if (isHex) {
        const qulonglong bits = digits.toULongLong(&ok, 16);
        if (!ok || bits > 0xFFFFFFFFu) return std::nullopt;
        return qint32(quint32(bits));
    }
    // Parses text rather than digits, so the minus sign counts.
    const qlonglong number = text.toLongLong(&ok, 10);
    if (!ok || number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    return qint32(number);
}
