/*
 * Wraps PassphraseCipher with one pass phrase, built in the constructor from the machine serial
 * and a program file name and used by both Encipher and Decipher. Decipher turns a failed
 * decryption into the empty text.
 */
#include "StoredTokenCipher.h"

#include "MachineIdentity.h"
#include "PassphraseCipher.h"

#include <QFileInfo>

namespace {

const QString PassPhrasePrefix = QStringLiteral("Tv#k7q");   // 6 characters
const QString PassPhraseExtension = QStringLiteral(".tvk");  // 4 characters with the dot

}  // namespace

StoredTokenCipher::StoredTokenCipher(const QString& executablePath)
    : m_passPhrase(MachinePassPhrase(executablePath)) {}

StoredTokenCipher StoredTokenCipher::OfProgram() {
    // "tilevista" has no dot, so the whole name is the stem.
    return StoredTokenCipher(QStringLiteral("tilevista"));
}

bool StoredTokenCipher::IsTokenValueName(const QString& name) {
    for (const char* tokenName : {"access_token", "oauth_token", "oauth_token_secret"})
        if (name.compare(QLatin1String(tokenName), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString StoredTokenCipher::Encipher(const QString& plainText) const {
    return PassphraseCipher::Encipher(plainText, m_passPhrase);
}

QString StoredTokenCipher::Decipher(const QString& cipherText) const {
    return PassphraseCipher::Decipher(cipherText, m_passPhrase).value_or(QString());
}

QString StoredTokenCipher::MachinePassPhrase(const QString& executablePath) {
    const QString name = QFileInfo(executablePath).fileName().toLower();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "C:/Apps/TileVista.EXE" gives "tilevista.exe", dot 9 and stem "tilevista"; with dot > 0 a
    // name like ".hidden" is kept whole.
    const QString stem = dot > 0 ? name.left(dot) : name;
    return PassPhrasePrefix + platform::MachineSerial() + stem + PassPhraseExtension;
}
