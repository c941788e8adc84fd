#pragma once

#include "HttpRequest.h"

#include <QByteArray>

// The application/x-www-form-urlencoded body of the fields: each name and value as UTF-8,
// letters, digits and "*-._" kept, a space as "+", every other byte as "%" and two upper-case
// hexadecimal digits; pairs joined by "&".
QByteArray FormUrlEncoded(const HttpForm& fields);
