/*
 * Checks that a stored token is salted AES-256-CBC text that an outside openssl process deciphers
 * with the machine pass phrase, and that any other phrase or damaged input deciphers to an empty
 * string.
 */
#include "StoredTokenCipher.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

TEST(StoredTokenCipher, StoredTokensAreRealAesUnderTheMachinePassPhrase) {
    const StoredTokenCipher cipher(QCoreApplication::applicationFilePath());
    const QString token = "EAAB\u00e9-token/with+chars=";
    const QString stored = cipher.Encipher(token);
    // Two encipherings of one token differ, so a random salt goes into each stored value.
    EXPECT_NE(stored, cipher.Encipher(token)) << "salted: equal tokens differ when stored";
    EXPECT_FALSE(stored.contains("EAAB"));
    EXPECT_EQ(cipher.Decipher(stored), token);

    // Any AES-256-CBC tool with the pass phrase reads it: it is not a home-made scramble.
    QProcess openssl;
    // The arguments decode single-line base64 (-a -A) with a PBKDF2-SHA256 key from 10000
    // iterations. The openssl program must be on the path, or waitForFinished fails below.
    openssl.start(
        "openssl",
        {"enc", "-d", "-aes-256-cbc", "-pbkdf2", "-iter", "10000", "-md", "sha256", "-a", "-A",
         "-pass",
         "pass:" + StoredTokenCipher::MachinePassPhrase(QCoreApplication::applicationFilePath())});
    openssl.write(stored.toLatin1());
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(openssl.readAllStandardOutput()), token);

    // Another machine or program name gives another pass phrase, which does not fit.
    const QString phrase = StoredTokenCipher::MachinePassPhrase("/opt/Other/Tilevista.exe");
    // The phrase is 6 + 8 + 9 + 4 = 27 characters, with the lower-case text starting at offset 14.
    EXPECT_EQ(phrase.size(), 6 + 8 + QString("tilevista").size() + 4);
    EXPECT_TRUE(phrase.mid(6 + 8).startsWith("tilevista"));
    EXPECT_EQ(StoredTokenCipher("/opt/Other/Tilevista.exe").Decipher(stored), QString());
    EXPECT_EQ(cipher.Decipher("not base64 at all!"), QString());
    EXPECT_EQ(cipher.Decipher(""), QString());
    // Cutting four base64 characters off the end damages the ciphertext, and the result is an
    // empty string, as for input that is not base64 or is empty.
    EXPECT_EQ(cipher.Decipher(stored.left(stored.size() - 4)), QString());
}
