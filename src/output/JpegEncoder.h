#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// Encodes the image as a baseline JPEG through libjpeg at a quality of 1 to 100 (out-of-range
// qualities are clamped). None when the image is empty or the encoder fails.
std::optional<QByteArray> EncodeJpeg(const QImage& image, int quality);
