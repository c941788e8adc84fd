/*
 * Reads and writes the Evernote source's user name and password as plain strings in its key; each
 * call checks that the key opened, so a closed key reads empty and ignores writes.
 */
#include "EvernoteSourceModel.h"

#include "DataSourceModel.h"

EvernoteSourceModel::EvernoteSourceModel(const QString& name) {
    DataSourceModel::OpenSourceKey(m_key, name);
}

QString EvernoteSourceModel::Username() {
    return m_key.IsOpen() ? m_key.StringOr(QStringLiteral("username")) : QString();
}

QString EvernoteSourceModel::Password() {
    return m_key.IsOpen() ? m_key.StringOr(QStringLiteral("password")) : QString();
}

void EvernoteSourceModel::WriteUsername(const QString& text) {
    if (m_key.IsOpen()) m_key.WriteString(QStringLiteral("username"), text);
}

void EvernoteSourceModel::WritePassword(const QString& text) {
    if (m_key.IsOpen()) m_key.WriteString(QStringLiteral("password"), text);
}
