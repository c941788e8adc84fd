/*
 * Writes settings into the store in the key layout the program reads: frames under an output's
 * frames key, subframes, data sources and photo folders. Every helper goes through Write, which
 * opens or creates a key and picks the writer from each QVariant's type. AddSourceInUse chains
 * AddFrame, AddSubFrame and AddDataSource, so the source can be reached from an enabled desktop
 * frame. The keys that Write returns stay open, so callers can add more values.
 */
#include "TestStore.h"

#include "Encodings.h"
#include "FrameStore.h"

#include <gtest/gtest.h>

namespace TestStore {

TSafeRegistry Write(const QString& keyPath, const Values& values) {
    TSafeRegistry key;
    EXPECT_TRUE(key.OpenKey(keyPath, true)) << keyPath.toStdString();
    for (const auto& [name, value] : values) {
        // Any type other than Int, Bool and Double goes through toString and WriteString, so text
        // given as a literal is stored as text.
        switch (value.typeId()) {
            case QMetaType::Int:
                key.WriteInteger(name, value.toInt());
                break;
            case QMetaType::Bool:
                key.WriteBool(name, value.toBool());
                break;
            case QMetaType::Double:
                key.WriteDateTime(name, value.toDouble());
                break;
            default:
                key.WriteString(name, value.toString());
                break;
        }
    }
    return key;
}

bool KeyExists(const QString& keyPath) {
    return TSafeRegistry().OpenKey(keyPath, false);
}

void AddFrame(OutputMode mode, const QString& frame, std::optional<bool> enabled,
              const QStringList& subFrames) {
    const QString path = FrameStore::FramesKey(mode) + QLatin1Char('\\') + frame;
    Write(path + QStringLiteral("\\Background"));
    Values values;
    // An empty optional writes no enabled value at all, which is not the same as writing false.
    if (enabled) values.append({QStringLiteral("enabled"), *enabled});
    if (!subFrames.isEmpty())
        values.append({QStringLiteral("subFramesOrder"), JoinCommaList(subFrames)});
    Write(path, values);
}

void AddSubFrame(const QString& subFrame, bool enabled, int type, const QString& source) {
    const QString path = QStringLiteral("SubFrames\\") + subFrame;
    Write(path, {{QStringLiteral("enabled"), enabled}, {QStringLiteral("type"), type}});
    // The type key is named by the number, so type 3 gives SubFrames\{S…}\3. It is created even
    // when no source is given.
    const QString typePath = path + QLatin1Char('\\') + QString::number(type);
    Write(typePath,
          source.isEmpty() ? Values() : Values{{QStringLiteral("dataSourceGUID"), source}});
}

TSafeRegistry AddDataSource(const QString& source, DataSourceType type, const Values& values) {
    // The type value comes first and the caller's values follow. Values are written in list order,
    // so a later value with the same name replaces the type.
    return Write(QStringLiteral("DataSources\\") + source,
                 Values{{QStringLiteral("type"), int(type)}} + values);
}

TSafeRegistry AddSourceInUse(const QString& source, DataSourceType type) {
    // The subframe type that draws from each data source type.
    static const int SubFrameTypeOf[] = {1, 2, 3, 4, 5, 5, 6, 7};
    // The frame and subframe names come from the source key, so each source gets its own pair:
    // source K gives frame {FK} and subframe {SK}.
    const QString frame = QStringLiteral("{F") + source + u'}';
    const QString subFrame = QStringLiteral("{S") + source + u'}';
    AddFrame(OutputMode::DesktopBackground, frame, true, {subFrame});
    AddSubFrame(subFrame, true, SubFrameTypeOf[type], source);
    return AddDataSource(source, type);
}

void AddPhotoFolder(const QString& source, const QString& folder, const QString& directory,
                    bool includeSubDirectories, bool enabled) {
    const QString sourcePath = QStringLiteral("DataSources\\") + source;
    Write(sourcePath + QLatin1Char('\\') + folder,
          {{QStringLiteral("enabled"), enabled},
           {QStringLiteral("directory"), directory},
           {QStringLiteral("includeSubDirectories"), includeSubDirectories}});
    // Reopens the source key with no values, so the existing directoriesOrder can be read and then
    // extended.
    TSafeRegistry key = Write(sourcePath);
    QStringList order = SplitCommaList(key.StringOr(QStringLiteral("directoriesOrder")));
    // A folder that is already listed keeps its place and is not added a second time.
    if (!order.contains(folder)) order << folder;
    key.WriteString(QStringLiteral("directoriesOrder"), JoinCommaList(order));
}

}  // namespace TestStore
