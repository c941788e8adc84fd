#pragma once

#include <QString>

// Captions and biographies as HTML for the display's text browser: every word that is a hash
// tag, a user name, a web address or an e-mail address becomes a link whose target starts with
// hash_, at_, url_ or email_ (what a click on it acts on). Line breaks become <br>. The words are
// HTML-escaped, so a caption cannot inject markup.
QString LinkMarkup(const QString& text);

// At least 7 characters starting with "http://", "https://", "ftp://" or "www." (any case).
bool IsWebAddress(const QString& word);

// True unless the trimmed word looks like name@domain.tld: one "@" with text on both sides, a
// domain of 2 or more characters whose first "." is neither its first nor its last character,
// and none of " ", "ä", "ö", "ü", "ß", "[", "]", "(", ")", ":" in any case.
bool IsNotEmailAddress(const QString& word);
