/*
 * Creates a new subframe's keys with the values an unchanged new subframe holds. It checks the
 * name, then creates SubFrames\<key>, its type subkey and GeneralPhotos below that, writing each
 * level's values as it goes. It returns false as soon as a key cannot be opened.
 */
#include "NewSubFrame.h"

#include "DataSourceKeys.h"
#include "SettingsDatabase.h"
#include "TSafeRegistry.h"

namespace {

// Used both as the stored type value and as the name of the type's subkey.
constexpr int FacebookPhotosSubFrame = 1;

}  // namespace

bool WriteNewSubFrame(const QString& subFrameKey) {
    if (!platform::IsKeyName(subFrameKey)) return false;
    const QString path = QStringLiteral("SubFrames\\") + subFrameKey;
    TSafeRegistry subFrame;
    if (!subFrame.OpenKey(path, true)) return false;
    subFrame.WriteInteger(QStringLiteral("type"), FacebookPhotosSubFrame);
    subFrame.WriteBool(QStringLiteral("enabled"), true);

    // Example: a key named k gives the type subkey SubFrames\k\1.
    const QString typePath = path + QLatin1Char('\\') + QString::number(FacebookPhotosSubFrame);
    TSafeRegistry type;
    if (!type.OpenKey(typePath, true)) return false;
    const QStringList sources = DataSourceKeysOfTypes({FacebookPhotosSource});
    // With no Facebook photos source, dataSourceGUID is not written at all.
    if (!sources.isEmpty()) type.WriteString(QStringLiteral("dataSourceGUID"), sources.first());

    TSafeRegistry photos;
    if (!photos.OpenKey(typePath + QStringLiteral("\\GeneralPhotos"), true)) return false;
    photos.WriteInteger(QStringLiteral("photoMode"), 0);
    photos.WriteInteger(QStringLiteral("numberOfPhotos"), 4);
    photos.WriteInteger(QStringLiteral("random"), 0);
    photos.WriteInteger(QStringLiteral("rotation"), 0);
    photos.WriteInteger(QStringLiteral("opacity"), 255);
    photos.WriteBool(QStringLiteral("borderColorEnabled"), true);
    photos.WriteBool(QStringLiteral("borderColorAverage"), true);
    return true;
}
