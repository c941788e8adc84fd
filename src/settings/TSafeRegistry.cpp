/*
 * Implements the key accessor over a SettingsDatabase. It holds one open key id in m_key and that
 * key's path in m_path; OpenKey sets both and CloseKey clears them. Every reader goes through
 * Read, which finds nothing while no key is open, so the R readers then return the caller's
 * default. The Or readers wrap the R readers and turn a StoreError into the fallback. Writes need
 * an open key, while listing subkeys and KeyExists use the settings root when none is open. Time
 * spans are kept as the eight little-endian bytes of a double.
 */
#include "TSafeRegistry.h"

#include <QtEndian>

#include <cstring>

using platform::StoredValue;
using platform::StoreError;
using platform::ValueKind;

namespace {

// Marked noreturn because the R readers call it as their last step when a value has the wrong
// kind, so they never fall through to read the wrong field.
[[noreturn]] void WrongKind(const QString& name, const char* wanted) {
    throw StoreError(QStringLiteral("settings store: value \"%1\" is not %2")
                         .arg(name, QLatin1String(wanted))
                         .toStdString());
}

// Only StoreError is turned into the fallback; a read that succeeds, even one that gives the
// default for an absent value, passes through as it is.
template <class T, class Read>
T OrFallback(const T& fallback, Read read) noexcept {
    try {
        return read();
    } catch (const StoreError&) {
        return fallback;
    }
}

}  // namespace

TSafeRegistry::TSafeRegistry() : m_db(platform::SettingsDatabase::ForCurrentThread()) {}

TSafeRegistry::TSafeRegistry(platform::SettingsDatabase& db) : m_db(db) {}

bool TSafeRegistry::OpenKey(const QString& path, bool canCreate) {
    // The old key is dropped first, so a failed OpenKey leaves no key open and an empty
    // CurrentPath.
    CloseKey();
    m_key = m_db.OpenPath(path, canCreate);
    // The path is rebuilt from its split parts joined by single backslashes. The split result is
    // dereferenced only after OpenPath has found or made the key.
    if (m_key) m_path = platform::SplitKeyPath(path)->join(QLatin1Char('\\'));
    return m_key.has_value();
}

void TSafeRegistry::CloseKey() {
    m_key.reset();
    m_path.clear();
}

// Used by the listing calls, so that with no key open they show the settings root.
platform::KeyId TSafeRegistry::OpenKeyOrRoot() const {
    return m_key.value_or(platform::SettingsDatabase::RootKey);
}

// A write made before OpenKey throws StoreError instead of landing in the settings root.
platform::KeyId TSafeRegistry::RequireOpenKey() const {
    if (!m_key) throw StoreError("settings store: no key is open");
    return *m_key;
}

// With no open key, every value reads as absent, so the R readers give their defaults and never
// throw.
std::optional<StoredValue> TSafeRegistry::Read(const QString& name) {
    if (!m_key) return std::nullopt;
    return m_db.ReadValue(*m_key, name);
}

bool TSafeRegistry::ValueExists(const QString& name) {
    return Read(name).has_value();
}

bool TSafeRegistry::KeyExists(const QString& name) {
    return m_db.FindSubkey(OpenKeyOrRoot(), name).has_value();
}

QStringList TSafeRegistry::GetKeyNames() {
    return m_db.SubkeyNames(OpenKeyOrRoot());
}

QStringList TSafeRegistry::GetValueNames() {
    return m_key ? m_db.ValueNames(*m_key) : QStringList();
}

bool TSafeRegistry::RBool(const QString& name, bool defaultValue) {
    // Stored as DWORD 1 or 0; any non-zero DWORD reads as true, so a stored 5 gives true.
    return RInteger(name, defaultValue ? 1 : 0) != 0;
}

int TSafeRegistry::RInteger(const QString& name, int defaultValue) {
    const auto value = Read(name);
    if (!value) return defaultValue;
    if (value->kind != ValueKind::Dword) WrongKind(name, "an integer");
    return value->dword;
}

QString TSafeRegistry::RString(const QString& name, const QString& defaultValue) {
    const auto value = Read(name);
    if (!value) return defaultValue;
    if (value->kind != ValueKind::Sz) WrongKind(name, "a text");
    return value->text;
}

// Accepts only a Binary value of exactly eight bytes. For example, 1.0 day is stored as
// binary:000000000000f03f.
double TSafeRegistry::RDateTime(const QString& name, double defaultValue) {
    const auto value = Read(name);
    if (!value) return defaultValue;
    if (value->kind != ValueKind::Binary || value->binary.size() != sizeof(double))
        WrongKind(name, "a time span");
    // The byte order is fixed as little-endian and memcpy copies the bits unchanged, so the bits
    // written by WriteDateTime come back as the same double.
    const quint64 bits = qFromLittleEndian<quint64>(value->binary.constData());
    double days;
    std::memcpy(&days, &bits, sizeof days);
    return days;
}

void TSafeRegistry::WriteBool(const QString& name, bool value) {
    WriteInteger(name, value ? 1 : 0);
}

void TSafeRegistry::WriteInteger(const QString& name, int value) {
    m_db.WriteValue(RequireOpenKey(), name, StoredValue::FromDword(value));
}

void TSafeRegistry::WriteString(const QString& name, const QString& value) {
    m_db.WriteValue(RequireOpenKey(), name, StoredValue::FromText(value));
}

// The exact reverse of RDateTime: the double's bits are copied into a quint64 and stored as eight
// little-endian bytes.
void TSafeRegistry::WriteDateTime(const QString& name, double days) {
    quint64 bits;
    std::memcpy(&bits, &days, sizeof bits);
    QByteArray bytes(sizeof bits, Qt::Uninitialized);
    qToLittleEndian(bits, bytes.data());
    m_db.WriteValue(RequireOpenKey(), name, StoredValue::FromBinary(bytes));
}

// Goes through IntegerOr, so a value that is not a DWORD also gives the fallback.
bool TSafeRegistry::BoolOr(const QString& name, bool fallback) noexcept {
    return IntegerOr(name, fallback ? 1 : 0) != 0;
}

int TSafeRegistry::IntegerOr(const QString& name, int fallback) noexcept {
    return OrFallback(fallback, [&] { return RInteger(name, fallback); });
}

QString TSafeRegistry::StringOr(const QString& name, const QString& fallback) noexcept {
    return OrFallback(fallback, [&] { return RString(name, fallback); });
}

double TSafeRegistry::DateTimeOr(const QString& name, double fallback) noexcept {
    return OrFallback(fallback, [&] { return RDateTime(name, fallback); });
}

bool TSafeRegistry::DeleteValue(const QString& name) {
    // With no key open, nothing is deleted and the result is false.
    return m_key && m_db.DeleteValue(*m_key, name);
}

bool TSafeRegistry::DeleteKey(const QString& path) {
    // A leading backslash, or having no open key, makes the walk start at the settings root.
    const bool fromRoot = path.startsWith(QLatin1Char('\\')) || !m_key;
    const auto parts = platform::SplitKeyPath(path);
    // Never the settings root or the open key itself, nor a key above a name that is empty.
    if (!parts || parts->isEmpty()) return false;
    std::optional<platform::KeyId> key = fromRoot ? platform::SettingsDatabase::RootKey : *m_key;
    // The key is found one level at a time, and the first missing part gives false with nothing
    // deleted. For example, "A\B" from open key K finds A below K, then B below A, and deletes B
    // with everything below it.
    for (const QString& part : *parts) {
        key = m_db.FindSubkey(*key, part);
        if (!key) return false;
    }
    return m_db.DeleteKey(*key);
}
