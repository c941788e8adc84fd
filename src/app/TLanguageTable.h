#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The language table: the lines of the language file as a hashed, case-insensitive name list,
// and the lookup every visible text goes through.
class TLanguageTable {
public:
    // Replaces the table with the entries of the file; false when it cannot be read.
    bool LoadFromFile(const QString& path);
    // Replaces the table with the entries of a file's bytes (byte-order mark: UTF-8, UTF-16 LE
    // or BE; none: UTF-8).
    void LoadFromBytes(const QByteArray& bytes);
    void Clear();
    bool IsEmpty() const { return m_values.isEmpty(); }

    // Fills "<#application.title>".
    void SetApplicationTitle(const QString& title) { m_applicationTitle = title; }

    // The value for key (else the default, else the key), with every placeholder line
    // ("<#name>=value") filled in and the escapes decoded.
    QString Translate(const QString& key, const QStringList& placeholders = {},
                      const QString& defaultText = {}) const;

private:
    QHash<QString, QString> m_values;  // keyed by the case-folded key
    QString m_applicationTitle;
};
