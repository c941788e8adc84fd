#pragma once

#include <QString>

// The address an editor takes from the clipboard: its text without the surrounding white space
// when that is one line that looks like a web address (at least 7 characters starting with
// "http://", "ftp://", "https://" or "www.", any case); empty otherwise, so that a paragraph that
// happens to start with an address is not taken whole.
QString ClipboardAddress(const QString& clipboard);
