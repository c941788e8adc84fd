#pragma once

#include "CacheValueTypes.h"

#include <QString>

// Each returns the exit status, with a message on standard error when it fails.

// Prints the .arr cache file at path as JSON: {"type": NAME, "value": VALUE, "version": 1}.
int DumpCacheFile(const QString& path);
// Reads JSON from standard input, either what DumpCacheFile prints or the value alone, and
// writes it as the cache file at path, replacing it whole or not at all.
int WriteCacheFile(const QString& path, const CacheValueType& type);
// Prints the name under which the picture at address is cached.
int PrintPictureName(const QString& address);
