#pragma once

#include <QString>

// Names of downloaded pictures in the image folders: the MD5 name of the picture's address
// plus the extension of the format the download found.

// MD5 of the address's UTF-8 bytes as 32 upper-case hexadecimal digits.
QString MD5Name(const QString& address);

// The first of baseName + ".jpg", ".png", ".jpeg", ".gif", ".bmp" in folder that is a file of
// more than zero bytes (a zero-byte file is a failed download): its path, or only its file name
// when nameOnly; empty when there is none.
QString FindCachedPicture(const QString& baseName, const QString& folder, bool nameOnly = false);

// Whether any of the five names exists in folder, whatever its size.
bool PictureIsCached(const QString& baseName, const QString& folder);
