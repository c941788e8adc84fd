/*
 * Lists the picture files below a folder through platform::VisitFilesInTree. A file is kept when
 * its extension matches and it holds at least one byte, and each kept file gets a sort key made
 * from its modification time. The list is then either sorted by key and then path, or shuffled
 * with the caller's generator. Keys are fixed-width strings of digits, so comparing them as text
 * gives time order.
 */
#include "ComputerPhotoScan.h"

#include "FolderTree.h"
#include "ShuffleList.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// 10^15 ms are some 31,700 years: file times from long before 1970 still give positive keys.
constexpr qint64 SortKeyShift = 1'000'000'000'000'000;
// The largest value that fits in 16 digits; the clamp below keeps every key exactly that wide, so
// comparing the text agrees with comparing the numbers.
constexpr qint64 LargestSortKey = 9'999'999'999'999'999;
constexpr int SortKeyDigits = 16;

// Only the text after the last dot counts: "a.png.txt" is rejected and "photo.JPEG" is accepted. A
// name that ends in a dot has an empty extension and is rejected.
bool HasPictureExtension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    const QStringView extension = QStringView(fileName).mid(dot + 1);
    for (const QLatin1String accepted :
         {QLatin1String("BMP"), QLatin1String("JPG"), QLatin1String("JPEG"), QLatin1String("PNG")})
        if (extension.compare(accepted, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

// Example: a time at 1970-01-01 UTC gives 0 + 10^15, the 16-digit "1000000000000000". A time more
// than 10^15 ms before 1970 is clamped to 0 and padded to "0000000000000000".
QString PhotoSortKey(const QDateTime& fileTime) {
    const qint64 key =
        std::clamp(fileTime.toMSecsSinceEpoch() + SortKeyShift, qint64(0), LargestSortKey);
    return QString::number(key).rightJustified(SortKeyDigits, QLatin1Char('0'));
}

void SortPhotosByTime(TComputerPhotos& photos) {
    std::sort(photos.begin(), photos.end(), [](const TComputerPhoto& a, const TComputerPhoto& b) {
        // Breaking ties by path makes the order the same on every run for files with equal times.
        return a.sort_key != b.sort_key ? a.sort_key < b.sort_key : a.path < b.path;
    });
}

TComputerPhotos ScanPhotoFolder(const QString& folder, bool withSubfolders, bool byDate,
                                QRandomGenerator& random) {
    TComputerPhotos photos;
    platform::VisitFilesInTree(folder, withSubfolders, [&photos](const QFileInfo& file) {
        // The name first: it needs no look at the file itself.
        if (!HasPictureExtension(file.fileName()) || file.size() <= 0) return;
        photos.append({.path = file.filePath(), .sort_key = PhotoSortKey(file.lastModified())});
    });
    if (byDate)
        SortPhotosByTime(photos);
    else
        ShuffleList(photos, random);
    return photos;
}
