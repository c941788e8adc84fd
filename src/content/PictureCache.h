#pragma once

#include <QString>

// Names of downloaded pictures in the image folders: the MD5 name of the picture's address
// plus the extension of the format the download found.

// MD5 of the address taken as 8-bit characters, as 32 upper-case hexadecimal digits: every
// character up to U+00FF is its one Latin-1 byte ("é" is E9). Characters above U+00FF have no
// 8-bit form; an address that holds any of them is hashed as its UTF-8 bytes, all of it.
QString MD5Name(const QString& address);

// The first of baseName + ".jpg", ".png", ".jpeg", ".gif", ".bmp" in folder that is a file of
// more than zero bytes (a zero-byte file is a failed download): its path, or only its file name
// when nameOnly; empty when there is none.
QString FindCachedPicture(const QString& baseName, const QString& folder, bool nameOnly = false);

// Whether any of the five names exists in folder, whatever its size.
bool PictureIsCached(const QString& baseName, const QString& folder);
