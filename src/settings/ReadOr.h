#pragma once

#include "SettingsDatabase.h"

// Reads a value through one of the key accessor's readers, taking a value of the wrong kind as
// absent: for callers that go on with the default rather than stop at a store error.
template <class T, class Read>
T ReadOr(T fallback, Read read) {
    try {
        return read();
    } catch (const platform::StoreError&) {
        return fallback;
    }
}
