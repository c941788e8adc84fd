#include "TLanguageTable.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// The text of a language file: its byte-order mark picks the encoding, no mark means UTF-8.
QString DecodeLanguageFile(const QByteArray& bytes) {
    struct Mark {
        QByteArrayView bytes;
        QStringConverter::Encoding encoding;
    };
    static const Mark Marks[] = {{"\xEF\xBB\xBF", QStringConverter::Utf8},
                                 {"\xFF\xFE", QStringConverter::Utf16LE},
                                 {"\xFE\xFF", QStringConverter::Utf16BE}};
    QByteArrayView body = bytes;
    QStringConverter::Encoding encoding = QStringConverter::Utf8;
    for (const Mark& mark : Marks) {
        if (body.startsWith(mark.bytes)) {
            body = body.sliced(mark.bytes.size());
            encoding = mark.encoding;
            break;
        }
    }
    // The mark is already taken off: a second one is text, not to be swallowed as well.
    QStringDecoder decoder(
        encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder.decode(body);
}

// Replaces every occurrence of name, in any case; an empty name replaces nothing.
void ReplaceIgnoringCase(QString& text, const QString& name, const QString& value) {
    if (!name.isEmpty()) text.replace(name, value, Qt::CaseInsensitive);
}

}  // namespace

bool TLanguageTable::LoadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Clear();
        return false;
    }
    LoadFromBytes(file.readAll());
    return true;
}

// Each line is key=value, split at the first "="; nothing is trimmed. When a key comes twice
// the first line wins, as a lookup that walks the file from the top would find it.
void TLanguageTable::LoadFromBytes(const QByteArray& bytes) {
    Clear();
    const QString text = DecodeLanguageFile(bytes);
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const qsizetype separator = line.indexOf(QLatin1Char('='));
        if (separator < 0) continue;
        const QString key = line.first(separator).toString().toCaseFolded();
        if (!m_values.contains(key)) m_values.insert(key, line.sliced(separator + 1).toString());
    }
}

void TLanguageTable::Clear() {
    m_values.clear();
}

QString TLanguageTable::Translate(const QString& key, const QStringList& placeholders,
                                  const QString& defaultText) const {
    QString text = m_values.value(key.toCaseFolded());
    if (text.isEmpty()) text = defaultText;
    if (text.isEmpty()) text = key;

    // Placeholders go in first, so escapes inside their values are decoded as well.
    for (const QString& placeholder : placeholders) {
        const qsizetype separator = placeholder.indexOf(QLatin1Char('='));
        if (separator < 0) continue;
        ReplaceIgnoringCase(text, placeholder.first(separator), placeholder.sliced(separator + 1));
    }

    // "%25" comes after "%0D" and "%0A", so "%250D" stays the literal text "%0D".
    ReplaceIgnoringCase(text, QStringLiteral("%0D"), QStringLiteral("\r"));
    ReplaceIgnoringCase(text, QStringLiteral("%0A"), QStringLiteral("\n"));
    ReplaceIgnoringCase(text, QStringLiteral("%25"), QStringLiteral("%"));
    ReplaceIgnoringCase(text, QStringLiteral("%20"), QStringLiteral(" "));
    ReplaceIgnoringCase(text, QStringLiteral("<#application.title>"), m_applicationTitle);
    return text;
}
