#pragma once

#include <QFile>
#include <QString>

namespace platform {

// A file written beside its target and renamed over it once whole, as QSaveFile does, but
// without waiting for the disk to hold it: for files the program makes again whenever they are
// missing (its picture caches, the wallpaper picture), where a power cut may at worst lose the
// newest copy, while a wait of milliseconds for every file would slow each cycle. A new file
// gets the permissions the umask allows, a replaced one keeps those of the file it replaces.
// Destroyed without Commit, it leaves the target as it was and nothing beside it.
class QuickSaveFile {
public:
    explicit QuickSaveFile(QString target);
    ~QuickSaveFile();
    QuickSaveFile(const QuickSaveFile&) = delete;
    QuickSaveFile& operator=(const QuickSaveFile&) = delete;

    // Creates the file aside, open for writing; false when the folder does not take it.
    bool Open();
    // Sets the whole size of the file aside before it is written, where the file system can: its
    // blocks are then placed at once, so that the rename need not wait for ext4 to place them
    // (as it does when a file replaces another). Nothing happens where it cannot; what is not
    // written of the reserve is cut off at Commit.
    void Reserve(qint64 bytes);
    // The open file aside, to write to.
    QFile& Device() { return m_file; }
    // Renames the whole file over the target; false (and the target as it was) when a write or
    // the rename failed.
    bool Commit();

private:
    void Discard();

    QString m_target;
    QString m_aside;
    QFile m_file;
};

}  // namespace platform
