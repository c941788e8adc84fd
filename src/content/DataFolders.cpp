/*
 * Derives every folder of the program from two roots and prepares them on disk. Under only joins
 * text, so each root must already end in a separator, and ProgramFolderFor and LocateDataFolder
 * both return roots that do. CreateAll then makes the folders, and EmptyVirtualFolder clears the
 * scratch folder's plain files.
 */
#include "DataFolders.h"

#include "OwnerOnly.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Nothing on disk is read or made. With program root P/, the languages folder is P/languages/; a
// root without its final separator would run into the subfolder's name.
DataFolders DataFolders::Under(const QString& programFolder, const QString& dataFolder) {
    DataFolders f;
    f.program = programFolder;
    f.languages = programFolder + QStringLiteral("languages/");
    f.programImages = programFolder + QStringLiteral("images/");
    f.data = dataFolder;
    f.facebook = dataFolder + QStringLiteral("facebook/");
    f.facebookImages = f.facebook + QStringLiteral("images/");
    f.instagram = dataFolder + QStringLiteral("instagram/");
    f.instagramImages = f.instagram + QStringLiteral("images/");
    f.computerPhotos = dataFolder + QStringLiteral("computerphotos/");
    f.twitter = dataFolder + QStringLiteral("twitter/");
    f.twitterImages = f.twitter + QStringLiteral("images/");
    f.tweets = f.twitter + QStringLiteral("tweets/");
    f.trends = f.twitter + QStringLiteral("trends/");
    f.rss = dataFolder + QStringLiteral("rss/");
    f.rssImages = f.rss + QStringLiteral("images/");
    f.pinterest = dataFolder + QStringLiteral("pinterest/");
    f.pinterestImages = f.pinterest + QStringLiteral("images/");
    f.evernote = dataFolder + QStringLiteral("evernote/");
    f.virtualFolder = dataFolder + QStringLiteral("virtual/");
    return f;
}

QString DataFolders::ProgramFolderFor(const QString& executableFolder) {
    // cleanPath drops a trailing separator, so one is put back before any name is appended.
    const QString beside = QDir::cleanPath(executableFolder) + QLatin1Char('/');
    if (QFileInfo(beside + QStringLiteral("languages")).isDir()) return beside;
    // The configured relative step is joined to the executable's folder, and cleanPath folds its .
    // and .. parts lexically.
    return QDir::cleanPath(beside + QStringLiteral(TILEVISTA_SHARE_FROM_BIN)) + QLatin1Char('/');
}

QString DataFolders::LocateProgramFolder() {
    return ProgramFolderFor(QCoreApplication::applicationDirPath());
}

// writableLocation gives its path without a trailing separator, hence the leading slash here.
QString DataFolders::LocateDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Tilevista/");
}

void DataFolders::CreateAll() const {
    // mkpath also makes every missing parent, so facebook and instagram come into being as the
    // parents of their images folders.
    QDir dir;
    // Caches of friends' names and birthdays lie below: only the user may enter.
    platform::CreateOwnerOnlyFolder(data);
    for (const QString* folder :
         {&languages, &facebook, &facebookImages, &instagramImages, &computerPhotos, &twitter,
          &twitterImages, &tweets, &trends, &rss, &rssImages, &pinterest, &pinterestImages,
          &evernote, &virtualFolder})
        dir.mkpath(*folder);
}

// Subfolders and their contents stay, and a file that cannot be removed is passed over while the
// loop goes on.
void DataFolders::EmptyVirtualFolder() const {
    QDir dir(virtualFolder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}
