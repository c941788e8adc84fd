/*
 * Sets the GNOME background from one spanned picture. Apply asks WallpaperPictureFiles for the
 * single picture file. It then writes that file's URI into both the light and the dark picture
 * keys and sets spanned through WriteGsettings. Clear empties the two picture keys and leaves
 * picture-options as it is.
 */
#include "GnomeWallpaperSetter.h"

#include "GsettingsWriter.h"
#include "WallpaperPictureFiles.h"

#include <QUrl>

namespace platform {

namespace {
const QString Schema = QStringLiteral("org.gnome.desktop.background");
}

GnomeWallpaperSetter::GnomeWallpaperSetter(std::shared_ptr<ProcessRunner> runner)
    : m_runner(std::move(runner)) {}

WallpaperResult GnomeWallpaperSetter::Apply(const WallpaperPicture& picture) {
    WallpaperResult result;
    const WallpaperFile file = WallpaperPictureFiles(picture).SpannedPicture();
    // A file error returns before any gsetting is written, so the settings keep the old picture.
    if (!file.error.isEmpty()) {
        result.error = file.error;
        return result;
    }
    // toEncoded percent-encodes the URI, so the value is plain ASCII. Both keys get the same URI,
    // so light and dark styles show the same picture.
    const QString uri = QString::fromUtf8(QUrl::fromLocalFile(file.path).toEncoded());
    WriteGsettings(*m_runner,
                   {{Schema, QStringLiteral("picture-uri"), uri},
                    {Schema, QStringLiteral("picture-uri-dark"), uri},
                    {Schema, QStringLiteral("picture-options"), QStringLiteral("spanned")}},
                   result);
    return result;
}

WallpaperResult GnomeWallpaperSetter::Clear() {
    WallpaperResult result;
    WriteGsettings(*m_runner,
                   {{Schema, QStringLiteral("picture-uri"), QString()},
                    {Schema, QStringLiteral("picture-uri-dark"), QString()}},
                   result);
    return result;
}

}  // namespace platform
