/*
 * Reads and writes the RSS source's address, user name and password in its key, and judges the
 * stored address: CanFetch needs a trimmed web address, and HasNoUrl a blank one.
 */
#include "RssSourceModel.h"

#include "DataSourceModel.h"
#include "LinkMarkup.h"

RssSourceModel::RssSourceModel(const QString& name) {
    DataSourceModel::OpenSourceKey(m_key, name);
}

QString RssSourceModel::Url() {
    return m_key.IsOpen() ? m_key.StringOr(QStringLiteral("url")) : QString();
}

QString RssSourceModel::Username() {
    return m_key.IsOpen() ? m_key.StringOr(QStringLiteral("username")) : QString();
}

QString RssSourceModel::Password() {
    return m_key.IsOpen() ? m_key.StringOr(QStringLiteral("password")) : QString();
}

void RssSourceModel::WriteUrl(const QString& text) {
    if (m_key.IsOpen()) m_key.WriteString(QStringLiteral("url"), text);
}

void RssSourceModel::WriteUsername(const QString& text) {
    if (m_key.IsOpen()) m_key.WriteString(QStringLiteral("username"), text);
}

void RssSourceModel::WritePassword(const QString& text) {
    if (m_key.IsOpen()) m_key.WriteString(QStringLiteral("password"), text);
}

bool RssSourceModel::CanFetch() {
    return IsWebAddress(Url().trimmed());
}

bool RssSourceModel::HasNoUrl() {
    // An open key is required, so a source whose key failed to open is never offered the
    // clipboard's address.
    return m_key.IsOpen() && Url().trimmed().isEmpty();
}
