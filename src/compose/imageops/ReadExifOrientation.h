#pragma once

#include "ExifOrientation.h"

#include <QByteArrayView>

// The orientation in the payload of a JPEG APP1 segment ("Exif\0\0", then a TIFF header in either
// byte order and IFD0). Upright when the payload is not EXIF, has no orientation tag, or is cut
// short or malformed anywhere on the way to it; reads nothing outside the payload.
ExifOrientation ReadExifOrientation(QByteArrayView app1Payload);
