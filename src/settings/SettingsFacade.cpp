/*
 * Maps INI-style section and identifier pairs onto the keys and values of the settings database.
 * The private Read opens a section with false passed to OpenPath and gives none when that fails.
 * The private Write opens it with true and throws StoreError when no key comes back. The typed
 * readers convert between stored kinds and fall back to the caller's default when a value is
 * absent or of a kind they cannot use. The writers keep an existing text value as text.
 */
#include "SettingsFacade.h"

using platform::StoredValue;
using platform::ValueKind;

SettingsFacade::SettingsFacade() : m_db(platform::SettingsDatabase::ForCurrentThread()) {}

SettingsFacade::SettingsFacade(platform::SettingsDatabase& db) : m_db(db) {}

std::optional<StoredValue> SettingsFacade::Read(const QString& section, const QString& ident) {
    const auto key = m_db.OpenPath(section, false);
    if (!key) return std::nullopt;
    return m_db.ReadValue(*key, ident);
}

void SettingsFacade::Write(const QString& section, const QString& ident, const StoredValue& value) {
    const auto key = m_db.OpenPath(section, true);
    if (!key)
        throw platform::StoreError("settings store: no such section: " + section.toStdString());
    m_db.WriteValue(*key, ident, value);
}

QString SettingsFacade::ReadString(const QString& section, const QString& ident,
                                   const QString& defaultValue) {
    const auto value = Read(section, ident);
    if (!value) return defaultValue;
    switch (value->kind) {
        case ValueKind::Sz:
            return value->text;
        case ValueKind::Dword:
            // An integer value read as text gives its decimal form, so 42 becomes "42". A binary
            // value falls through to the default.
            return QString::number(value->dword);
        case ValueKind::Binary:
            break;
    }
    return defaultValue;
}

int SettingsFacade::ReadInteger(const QString& section, const QString& ident, int defaultValue) {
    const auto value = Read(section, ident);
    if (!value) return defaultValue;
    if (value->kind == ValueKind::Dword) return value->dword;
    if (value->kind == ValueKind::Sz) {
        bool ok = false;
        // The text is trimmed first, so " 12 " reads as 12. "12px" and "" fail and give the
        // default.
        const int number = value->text.trimmed().toInt(&ok, 10);
        return ok ? number : defaultValue;
    }
    return defaultValue;
}

bool SettingsFacade::ReadBool(const QString& section, const QString& ident, bool defaultValue) {
    // Any nonzero integer, or text such as "2", reads as true. Text that is not a number gives the
    // default.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void SettingsFacade::WriteString(const QString& section, const QString& ident,
                                 const QString& value) {
    Write(section, ident, StoredValue::FromText(value));
}

void SettingsFacade::WriteInteger(const QString& section, const QString& ident, int value) {
    const auto existing = Read(section, ident);
    // A value already stored as text stays text, so writing 7 over "5" stores "7". Otherwise, and
    // when the value is absent, a Dword is written.
    if (existing && existing->kind == ValueKind::Sz)
        Write(section, ident, StoredValue::FromText(QString::number(value)));
    else
        Write(section, ident, StoredValue::FromDword(value));
}

void SettingsFacade::WriteBool(const QString& section, const QString& ident, bool value) {
    // Booleans are always written as the text "1" or "0", whatever kind was there before; ReadBool
    // reads them back through ReadInteger.
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}
