/*
 * Reads and writes a source's account id and on/off flags through its SourceKeyValues; subclasses
 * supply the stored value name and fallback, and SourceFlag entries name each flag.
 */
#include "AccountSourceModel.h"

AccountSourceModel::AccountSourceModel(const QString& name, const QString& accountValue,
                                       const QString& fallbackId)
    : m_values(name), m_accountValue(accountValue), m_fallbackId(fallbackId) {}

QString AccountSourceModel::AccountId() {
    return m_values.Text(m_accountValue, m_fallbackId);
}

void AccountSourceModel::WriteAccountId(const QString& id) {
    m_values.WriteText(m_accountValue, id);
}

bool AccountSourceModel::Flag(const SourceFlag& flag) {
    // The flag's value name is a C string, wrapped as Latin-1 for the lookup.
    return m_values.Bool(QLatin1String(flag.value), flag.fallback);
}

void AccountSourceModel::WriteFlag(const SourceFlag& flag, bool on) {
    m_values.WriteBool(QLatin1String(flag.value), on);
}
