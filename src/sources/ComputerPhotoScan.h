#pragma once

#include "ComputerPhotoRecords.h"

#include <QDateTime>
#include <QRandomGenerator>

// A text of a file time that sorts as text in time order: the moment in milliseconds since 1970
// UTC, shifted so that earlier times stay positive, always in the same number of digits.
QString PhotoSortKey(const QDateTime& fileTime);

// Oldest first: by sort key, and files of the same time by path.
void SortPhotosByTime(TComputerPhotos& photos);

// The pictures in a folder, and with withSubfolders in its whole tree: files of more than zero
// bytes whose extension is .bmp, .jpg, .jpeg or .png in any case, hidden ones included, each
// with its full path and sort key. Oldest first when byDate, else shuffled. A folder that cannot
// be listed adds nothing. The folder may be a symbolic link, and links to folders inside the
// tree are followed, each folder listed once however many ways lead to it (platform's
// VisitFilesInTree), so no picture is listed twice and a link round in a circle ends.
TComputerPhotos ScanPhotoFolder(const QString& folder, bool withSubfolders, bool byDate,
                                QRandomGenerator& random);
