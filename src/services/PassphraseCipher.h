#pragma once

#include <QString>

#include <optional>

// Password-based AES-256-CBC for short texts, as Base64. The layout is OpenSSL's own
// ("Salted__", an 8-byte salt, then the ciphertext; key and IV from PBKDF2-HMAC-SHA256 with
// 10000 rounds), so `openssl enc -d -aes-256-cbc -pbkdf2 -iter 10000 -md sha256 -a` reads it.
namespace PassphraseCipher {

QString Encipher(const QString& plainText, const QString& passPhrase);
// None when the text is not Base64 of such a ciphertext or the pass phrase does not fit it.
std::optional<QString> Decipher(const QString& cipherText, const QString& passPhrase);

}  // namespace PassphraseCipher
