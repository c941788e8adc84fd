#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRgb>
#include <QSize>

#include <array>
#include <cstdint>

// The colours of a picture's four quarters.
struct Quadrants {
    QRgb topLeft;
    QRgb topRight;
    QRgb bottomLeft;
    QRgb bottomRight;
};

// What the test pictures store: four colours far apart, so that any turn or mirror shows.
constexpr Quadrants StoredQuadrants{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};

// An opaque RGB32 picture of four solid quarters.
QImage QuadrantPicture(const QSize& size, const Quadrants& colours = StoredQuadrants);

// The picture encoded by Qt's writer ("JPEG" at quality 95, "PNG", "BMP").
QByteArray EncodeWithQt(const QImage& picture, const char* format, bool progressive = false);

// The quadrant picture as a GIF of four colours (Qt does not write GIFs). Its LZW codes are
// never compressed: a clear code before every two pixels keeps them 3 bits wide.
QByteArray QuadrantGif(const QSize& size);

// The quadrant picture as a JPEG of Adobe's inverted CMYK, written by libjpeg.
QByteArray CmykJpeg(const QSize& size);

// One entry of IFD0. A short value sits in the first two bytes of the value field.
struct IfdEntry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint32_t value;
};
constexpr std::uint16_t OrientationTag = 0x0112;
constexpr std::uint16_t ShortType = 3;
constexpr std::uint16_t AsciiType = 2;

// An APP1 payload: "Exif\0\0", a TIFF header in Intel ("II") or Motorola ("MM") order, and
// IFD0 with these entries.
QByteArray ExifPayload(bool bigEndian, const QList<IfdEntry>& entries);
QByteArray OrientationPayload(bool bigEndian, int orientation);

// The JPEG with an APP1 segment of this payload inserted right after its start marker, where
// cameras put it.
QByteArray WithApp1(const QByteArray& jpeg, const QByteArray& payload);

// A PNG written by libpng with the given colour type and bit depth, each quarter of the picture
// filled with one sample tuple (one value per channel, or a palette index), interlaced or not.
// A palette with alpha below 255 is written with a tRNS chunk up to its last such entry.
struct PngLayout {
    int colorType;
    int bitDepth;
    bool interlaced = false;
    QList<QRgb> palette = {};
    int filters = -1;  // the PNG_FILTER_ flags libpng may use; -1: libpng's own choice
};
QByteArray EncodePng(const QSize& size, const PngLayout& layout,
                     const std::array<QList<int>, 4>& quadrantSamples);

// A PNG of seeded noise over soft gradients in every sample, so that each filter has work to do.
QByteArray EncodeNoisyPng(const QSize& size, const PngLayout& layout);
