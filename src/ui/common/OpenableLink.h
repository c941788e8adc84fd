#pragma once

#include <QString>
#include <QUrl>

// The address a click opens from content that came from outside (a trend or RSS label, a photo's
// or a profile's page): only a web (http, https), ftp or mail address; an empty URL for anything
// else, which is then ignored, so that no feed or service can make a click run a local file.
QUrl OpenableLink(const QString& link);
