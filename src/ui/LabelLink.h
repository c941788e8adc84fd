#pragma once

#include <QString>
#include <QUrl>

// The address a click on a trend or RSS label opens: only a web (http, https), ftp or mail
// address; an empty URL for anything else, which is then ignored.
QUrl OpenableLabelLink(const QString& link);
