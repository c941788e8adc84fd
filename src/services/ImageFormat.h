#pragma once

#include <QByteArray>
#include <QString>

// The file extension of a downloaded picture, from its first bytes: ".jpg", ".png", ".gif" or
// ".bmp"; empty for 8 bytes or fewer and for anything else.
enum class ImageCheck {
    SignatureOnly,
    // Also decode the picture as that kind; empty when it cannot be decoded.
    Decodable,
};

QString SniffImageExtension(const QByteArray& picture,
                            ImageCheck check = ImageCheck::SignatureOnly);
