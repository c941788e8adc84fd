#pragma once

#include <QString>

// The program's folders. Every path ends with a separator. The program folder holds what is
// installed beside the program (languages, images); the data folder is the per-user cache.
struct DataFolders {
    QString program;
    QString languages;
    QString programImages;
    QString data;
    QString facebook;
    QString facebookImages;
    QString instagram;
    QString instagramImages;
    QString computerPhotos;
    QString twitter;
    QString twitterImages;
    QString tweets;
    QString trends;
    QString rss;
    QString rssImages;
    QString pinterest;
    QString pinterestImages;
    QString evernote;
    QString virtualFolder;

    // The folders for a program folder and a data folder (both with a trailing separator).
    static DataFolders Under(const QString& programFolder, const QString& dataFolder);
    // The program folder for an executable in executableFolder: that folder when it holds
    // languages/ (the build tree), else the installed share folder found from it
    // (<prefix>/share/tilevista/ for <prefix>/bin/), also when that one is missing.
    static QString ProgramFolderFor(const QString& executableFolder);
    // ProgramFolderFor the running executable's folder.
    static QString LocateProgramFolder();
    // $XDG_DATA_HOME/Tilevista/
    static QString LocateDataFolder();

    // Creates the folders (with missing parents) in their fixed order, a missing data folder for
    // its owner alone; failures are ignored, the writers of those folders fail on their own terms.
    void CreateAll() const;
    // Deletes the files, not the subfolders, of the scratch folder.
    void EmptyVirtualFolder() const;
};
