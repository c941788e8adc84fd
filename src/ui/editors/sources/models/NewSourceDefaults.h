#pragma once

#include "DataSourceType.h"

class TSafeRegistry;

// Writes into a source's key, just created by its editor, the values its editor shows for a new
// source (the interval, the order and the choices), so that the stored source says what the user
// saw even when they close the editor at once. The account, the address and the lists are left to
// the editor. Throws platform::StoreError when the store refuses.
void WriteNewSourceDefaults(TSafeRegistry& key, DataSourceType type);
