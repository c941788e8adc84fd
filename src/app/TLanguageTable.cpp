#include "TLanguageTable.h"

// Filled in by the localization work.
bool TLanguageTable::LoadFromFile(const QString&) { return false; }
void TLanguageTable::LoadFromBytes(const QByteArray&) {}
void TLanguageTable::Clear() { m_values.clear(); }
QString TLanguageTable::Translate(const QString& key, const QStringList&, const QString& d) const {
    return d.isEmpty() ? key : d;
}
