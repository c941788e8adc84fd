/*
 * Enciphers and deciphers texts under a pass phrase in OpenSSL's salted layout. Both directions go
 * through Run. Run derives a 48-byte block from the pass phrase and salt with PBKDF2, splits it
 * into the AES-256 key and the IV, then runs CBC with padding over the input. Encipher makes a
 * fresh salt at each call and puts the magic and the salt in front; Decipher reads them back
 * before running Run the other way.
 */
#include "PassphraseCipher.h"

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace PassphraseCipher {

namespace {

constexpr int Rounds = 10000;
constexpr int SaltBytes = 8;
constexpr int KeyBytes = 32;
constexpr int IvBytes = 16;
const QByteArray Magic = QByteArrayLiteral("Salted__");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::optional<QByteArray> Run(bool encrypt, const QByteArray& input, const QByteArray& pass,
                              const QByteArray& salt) {
    // The first 32 bytes are the key and the last 16 the IV.
    unsigned char keyAndIv[KeyBytes + IvBytes];
    if (PKCS5_PBKDF2_HMAC(pass.constData(), int(pass.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), SaltBytes,
                          Rounds, EVP_sha256(), sizeof keyAndIv, keyAndIv) != 1)
        return std::nullopt;
    // The unique_ptr frees the context on every return.
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, keyAndIv,
                                  keyAndIv + KeyBytes, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // One extra block of room, since padding can add up to a full block when enciphering.
    QByteArray output(input.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    int written = 0, last = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    // When deciphering, a padding mismatch, which a wrong pass phrase usually causes, makes the
    // final step fail and gives none.
    if (EVP_CipherUpdate(ctx.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size())) != 1 ||
        EVP_CipherFinal_ex(ctx.get(), out + written, &last) != 1)
        return std::nullopt;
    output.truncate(written + last);
    return output;
}

}  // namespace

QString Encipher(const QString& plainText, const QString& passPhrase) {
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), SaltBytes);
    const auto body = Run(true, plainText.toUtf8(), passPhrase.toUtf8(), salt);
    // Example: 5 bytes of UTF-8 pad to 16, so 8 + 8 + 16 = 32 bytes give 44 Base64 characters.
    return QString::fromLatin1((Magic + salt + body.value_or(QByteArray())).toBase64());
}

std::optional<QString> Decipher(const QString& cipherText, const QString& passPhrase) {
    // Blanks and line breaks around the text are trimmed before decoding; any other non-Base64
    // character aborts it.
    const auto result = QByteArray::fromBase64Encoding(cipherText.trimmed().toLatin1(),
                                                       QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray& bytes = result.decoded;
    // At least one byte must follow the magic and the salt, so 16 decoded bytes or fewer give
    // none.
    if (!result || bytes.size() <= Magic.size() + SaltBytes || !bytes.startsWith(Magic))
        return std::nullopt;
    const QByteArray salt = bytes.mid(Magic.size(), SaltBytes);
    const auto plain = Run(false, bytes.mid(Magic.size() + SaltBytes), passPhrase.toUtf8(), salt);
    if (!plain) return std::nullopt;
    return QString::fromUtf8(*plain);
}

}  // namespace PassphraseCipher
