/*
 * One setter serves each gsettings desktop, which differ only in a GsettingsBackground: the
 * schema, the keys that take the picture, and URI or plain path. Apply gets the spanned picture
 * from WallpaperPictureFiles and writes it into each picture key plus picture-options. It removes
 * the files it replaced only once every value has read back. Clear empties the picture keys.
 */
#include "GsettingsWallpaperSetter.h"

#include "GsettingsWriter.h"
#include "WallpaperPictureFiles.h"

#include <QUrl>

namespace platform {

// GNOME's and Cinnamon's keys take file URIs, while MATE's picture-filename takes a plain path,
// which is why only MateBackground has false.
const GsettingsBackground GnomeBackground = {
    QStringLiteral("GNOME"),
    QStringLiteral("org.gnome.desktop.background"),
    {QStringLiteral("picture-uri"), QStringLiteral("picture-uri-dark")},
    true};
const GsettingsBackground CinnamonBackground = {QStringLiteral("Cinnamon"),
                                                QStringLiteral("org.cinnamon.desktop.background"),
                                                {QStringLiteral("picture-uri")},
                                                true};
const GsettingsBackground MateBackground = {QStringLiteral("MATE"),
                                            QStringLiteral("org.mate.background"),
                                            {QStringLiteral("picture-filename")},
                                            false};

// The background is copied into m_background, so the struct passed in need not outlive the setter.
GsettingsWallpaperSetter::GsettingsWallpaperSetter(std::shared_ptr<ProcessRunner> runner,
                                                   const GsettingsBackground& background)
    : m_runner(std::move(runner)), m_background(background) {}

WallpaperResult GsettingsWallpaperSetter::Apply(const WallpaperPicture& picture) {
    WallpaperResult result;
    WallpaperPictureFiles files(picture);
    const WallpaperFile file = files.SpannedPicture();
    if (!file.error.isEmpty()) {
        result.error = file.error;
        return result;
    }
    const QString value = m_background.fileUri
                              ? QString::fromUtf8(QUrl::fromLocalFile(file.path).toEncoded())
                              : file.path;
    QList<GsettingsValue> values;
    for (const QString& key : m_background.pictureKeys)
        values.append({m_background.schema, key, value});
    // picture-options goes after every picture key and takes the same "spanned" on all three
    // desktops.
    values.append(
        {m_background.schema, QStringLiteral("picture-options"), QStringLiteral("spanned")});
    // Replaced files are removed only after every value read back. After a failed write, the files
    // the settings may still name are kept.
    if (WriteGsettings(*m_runner, values, result)) files.RemoveReplaced();
    return result;
}

WallpaperResult GsettingsWallpaperSetter::Clear() {
    WallpaperResult result;
    QList<GsettingsValue> values;
    for (const QString& key : m_background.pictureKeys)
        values.append({m_background.schema, key, QString()});
    // Clear leaves picture-options as it was and removes no files.
    WriteGsettings(*m_runner, values, result);
    return result;
}

}  // namespace platform
