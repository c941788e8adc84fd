#pragma once

#include <QString>

// Account tokens as the store keeps them: AES-256-CBC under a pass phrase bound to this machine
// and to the program's file name, as Base64. The pass phrase is made at run time, never stored,
// so a copied store does not decipher on another machine.
class StoredTokenCipher {
public:
    // executablePath names the program whose file name goes into the pass phrase.
    explicit StoredTokenCipher(const QString& executablePath);
    // The cipher of the tokens the program keeps. The command-line tools work on the same store,
    // so the pass phrase names the program, "tilevista", whichever executable runs.
    static StoredTokenCipher OfProgram();

    QString Encipher(const QString& plainText) const;
    // The empty text for a ciphertext that does not decipher on this machine.
    QString Decipher(const QString& cipherText) const;

    // A fixed prefix, the machine serial and the executable's lower-case name with a fixed
    // extension in place of its own.
    static QString MachinePassPhrase(const QString& executablePath);

    // The names of the account values that hold tokens: "access_token", "oauth_token" and
    // "oauth_token_secret" (compared without regard to case, as store names are).
    static bool IsTokenValueName(const QString& name);

private:
    QString m_passPhrase;
};
