#pragma once

#include "SettingsDatabase.h"
#include "TSafeRegistry.h"

#include <QString>
#include <QStringList>

// What the wizard's tests read back from this thread's store; a missing value or key reads as a
// marker of its own, so a test's failure says which was missing.
inline platform::SettingsDatabase& Store() {
    return platform::SettingsDatabase::ForCurrentThread();
}

inline QStringList SubKeys(const QString& path) {
    TSafeRegistry key(Store());
    return key.OpenKey(path, false) ? key.GetKeyNames() : QStringList{};
}

// -1 for a missing value, -2 for a missing key.
inline int Integer(const QString& path, const QString& name) {
    TSafeRegistry key(Store());
    return key.OpenKey(path, false) ? key.IntegerOr(name, -1) : -2;
}

inline QString Text(const QString& path, const QString& name) {
    TSafeRegistry key(Store());
    return key.OpenKey(path, false) ? key.StringOr(name, QStringLiteral("<absent>"))
                                    : QStringLiteral("<no key>");
}
