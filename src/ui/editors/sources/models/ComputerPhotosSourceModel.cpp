/*
 * Keeps a computer photos source's folder list in the store. Each folder is a subkey named by an
 * id, and the comma-joined value directoriesOrder fixes which subkeys are listed and in what
 * order. Folders reads that list and skips ids whose subkey is missing or that are not a key name,
 * so a stray id does not stop the rest from loading. Adding, removing and moving touch the subkeys
 * and then rewrite directoriesOrder. The photo order choices live in the source key itself, and
 * the last folder picked lives under the shared General key.
 */
#include "ComputerPhotosSourceModel.h"

#include "DataSourceModel.h"
#include "Encodings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString OrderValue = QStringLiteral("directoriesOrder");
const QString GeneralKey = QStringLiteral("General");
const QString LastImageDirValue = QStringLiteral("LastImageDir");

}  // namespace

ComputerPhotosSourceModel::ComputerPhotosSourceModel(const QString& name) {
    DataSourceModel::OpenSourceKey(m_key, name);
}

QList<PhotoFolder> ComputerPhotosSourceModel::Folders() {
    QList<PhotoFolder> folders;
    if (!m_key.IsOpen()) return folders;
    for (const QString& id : SplitCommaList(m_key.StringOr(OrderValue))) {
        // Each id must be a single key name before it is joined into a subkey path; ids that fail,
        // or whose subkey is gone, are skipped rather than ending the list.
        if (!platform::IsKeyName(id) || !m_key.KeyExists(id)) continue;
        TSafeRegistry folderKey;
        // Opened without creating, so reading never adds a subkey.
        if (!folderKey.OpenKey(m_key.CurrentPath() + QLatin1Char('\\') + id, false)) continue;
        PhotoFolder folder{.id = id,
                           .directory = folderKey.StringOr(QStringLiteral("directory")),
                           .includeSubDirectories =
                               folderKey.BoolOr(QStringLiteral("includeSubDirectories"), true),
                           .enabled = folderKey.BoolOr(QStringLiteral("enabled"), true)};
        // Checked on disk at each read: a folder removed from the disk shows as missing while its
        // entry stays in the list.
        folder.exists = !folder.directory.isEmpty() && QFileInfo(folder.directory).isDir();
        folders << folder;
    }
    return folders;
}

QString ComputerPhotosSourceModel::AddFolder(const QString& directory, bool includeSubDirectories) {
    if (!m_key.IsOpen()) return {};
    const QString id = NewIdentifier();
    TSafeRegistry folderKey;
    // The subkey is created before the id joins the list, so a failed open returns empty and
    // leaves the list unchanged.
    if (!folderKey.OpenKey(m_key.CurrentPath() + QLatin1Char('\\') + id, true)) return {};
    folderKey.WriteString(QStringLiteral("directory"), directory);
    folderKey.WriteBool(QStringLiteral("enabled"), true);
    folderKey.WriteBool(QStringLiteral("includeSubDirectories"), includeSubDirectories);
    // The list is read again from the store rather than from Folders(), so ids whose subkeys are
    // missing are kept as they were.
    QStringList order = SplitCommaList(m_key.StringOr(OrderValue));
    order << id;
    m_key.WriteString(OrderValue, JoinCommaList(order));
    return id;
}

void ComputerPhotosSourceModel::RemoveFolder(const QString& id) {
    if (!m_key.IsOpen() || !platform::IsKeyName(id)) return;
    // The subkey goes first; removeAll then drops every copy of the id from the list.
    m_key.DeleteKey(id);
    QStringList order = SplitCommaList(m_key.StringOr(OrderValue));
    order.removeAll(id);
    m_key.WriteString(OrderValue, JoinCommaList(order));
}

void ComputerPhotosSourceModel::WriteEnabled(const QString& id, bool enabled) {
    // An id whose subkey is gone writes nothing, rather than recreating the subkey with only an
    // enabled value.
    if (!m_key.IsOpen() || !platform::IsKeyName(id) || !m_key.KeyExists(id)) return;
    TSafeRegistry folderKey;
    if (folderKey.OpenKey(m_key.CurrentPath() + QLatin1Char('\\') + id, false))
        folderKey.WriteBool(QStringLiteral("enabled"), enabled);
}

void ComputerPhotosSourceModel::MoveFolder(int from, int to) {
    // Indexes count in Folders(), which skips stale ids, so rewriting the order from it also drops
    // those ids from directoriesOrder.
    QList<PhotoFolder> folders = Folders();
    if (from < 0 || from >= folders.size() || to < 0) return;
    // With 3 folders, MoveFolder(0, 9) moves the first to index 2, the end; from = 3 or a negative
    // to returns before anything is written.
    folders.move(from, std::min<int>(to, folders.size() - 1));
    WriteOrder(folders);
}

void ComputerPhotosSourceModel::WriteOrder(const QList<PhotoFolder>& folders) {
    QStringList order;
    for (const PhotoFolder& folder : folders) order << folder.id;
    m_key.WriteString(OrderValue, JoinCommaList(order));
}

bool ComputerPhotosSourceModel::OrderByList() {
    // A closed key reads as not ordered by list, the same value a new source gets.
    return m_key.IsOpen() && m_key.BoolOr(QStringLiteral("orderByList"), false);
}

void ComputerPhotosSourceModel::WriteOrderByList(bool byList) {
    if (m_key.IsOpen()) m_key.WriteBool(QStringLiteral("orderByList"), byList);
}

bool ComputerPhotosSourceModel::OrderByDate() {
    // A closed key reads as by date, the same value a new source gets.
    return !m_key.IsOpen() || m_key.BoolOr(QStringLiteral("orderByDate"), true);
}

void ComputerPhotosSourceModel::WriteOrderByDate(bool byDate) {
    if (!m_key.IsOpen()) return;
    // Both values are written together, so orderRandom stays the opposite of orderByDate.
    m_key.WriteBool(QStringLiteral("orderByDate"), byDate);
    m_key.WriteBool(QStringLiteral("orderRandom"), !byDate);
}

QString ComputerPhotosSourceModel::LastImageDir() {
    TSafeRegistry general;
    // General is opened without creating, so reading the last folder never adds the key; the
    // result is empty when the key is absent.
    return general.OpenKey(GeneralKey, false) ? general.StringOr(LastImageDirValue) : QString();
}

QString ComputerPhotosSourceModel::FolderPickerStart() {
    const QString last = LastImageDir();
    // The stored folder is used only while it still is a folder on disk.
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

void ComputerPhotosSourceModel::WriteLastImageDir(const QString& directory) {
    TSafeRegistry general;
    // General is created if needed, since this may be the first folder ever chosen.
    if (general.OpenKey(GeneralKey, true)) general.WriteString(LastImageDirValue, directory);
}

bool ComputerPhotosSourceModel::CanFetch() {
    // An enabled folder counts even when its directory is missing now, because exists is not
    // checked.
    const QList<PhotoFolder> folders = Folders();
    return std::any_of(folders.begin(), folders.end(),
                       [](const PhotoFolder& folder) { return folder.enabled; });
}
