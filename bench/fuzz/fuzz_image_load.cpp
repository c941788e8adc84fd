// Fuzz target of the picture loader. The first byte picks the extension the rest of the input is
// written under (its two low bits: .jpg, .png, .bmp, .gif) and a size limit (the other six bits);
// the file is then loaded without a limit and with that limit, fit and cover. A load gives an
// empty image or a premultiplied one, and a limited load the size the limit promises for the
// whole picture. A PNG that the quick decoder of plain PNGs reads must give libpng's pixels.
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "imageops/DecodePlainPng.h"
#include "imageops/DecodePng.h"
#include "imageops/LimitedSize.h"
#include "imageops/LoadImage.h"

namespace {

void CheckLimited(const QString& path, const QImage& whole, const SizeLimit& limit) {
    const QImage limited = LoadImage(path, {limit});
    if (limited.isNull()) return;
    if (limited.format() != QImage::Format_ARGB32_Premultiplied) abort();
    if (!whole.isNull() && limited.size() != LimitedSize(whole.size(), limit)) abort();
}

void CheckPlainPng(QByteArrayView bytes) {
    const std::optional<QImage> plain = DecodePlainPng(bytes);
    if (plain && *plain != DecodePngWithLibpng(bytes)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir folder;
    if (size < 1 || !folder.isValid()) return 0;
    static const char* const Extensions[] = {"jpg", "png", "bmp", "gif"};
    const QString path =
        folder.filePath(QStringLiteral("input.") + QLatin1String(Extensions[data[0] & 3]));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) abort();
    file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
    file.close();

    if ((data[0] & 3) == 1)
        CheckPlainPng(QByteArrayView(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    const QImage whole = LoadImage(path, {});
    if (!whole.isNull() && whole.format() != QImage::Format_ARGB32_Premultiplied) abort();
    const int side = 1 + 4 * (data[0] >> 2);
    CheckLimited(path, whole, {side, SizeLimitMode::Fit});
    CheckLimited(path, whole, {side, SizeLimitMode::Cover});
    return 0;
}
