#pragma once

#include <QString>

// Writes text as UTF-8, byte for byte (a text may hold any character, NUL too).
void PrintOut(const QString& text);
// "tilevista-settings: message" and a line end on standard error.
void PrintError(const QString& message);
// Text as it is on standard error.
void PrintErrorText(const QString& text);
