/*
 * Builds the logon screen's background from the composed picture. It cuts out the primary monitor,
 * keeps the highest JPEG quality whose encoding is under the limit, writes that one encoding under
 * every name and then sets the store switch. The switch is also set when no encoding fit, but not
 * after a failed write.
 */
#include "LogonBackground.h"

#include "CacheFiles.h"
#include "JpegEncoder.h"
#include "TSafeRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int FirstQuality = 100;
constexpr int LastQuality = 2;
constexpr int QualityStep = 2;

void SetLogonBackgroundSwitch() {
    TSafeRegistry key;
    try {
        if (key.OpenKey(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\"
                                       "Authentication\\LogonUI\\Background"),
                        true))
            key.WriteInteger(QStringLiteral("OEMBackground"), 1);
    } catch (const platform::StoreError&) {
        // the pictures are there; the switch is set again at the next cycle
    }
}

}  // namespace

const QStringList& LogonPictureNames() {
    static const QStringList names = {
        QStringLiteral("backgroundDefault.jpg"),   QStringLiteral("background768x1280.jpg"),
        QStringLiteral("background900x1440.jpg"),  QStringLiteral("background960x1280.jpg"),
        QStringLiteral("background1024x1280.jpg"), QStringLiteral("background1280x1024.jpg"),
        QStringLiteral("background1024x768.jpg"),  QStringLiteral("background1280x960.jpg"),
        QStringLiteral("background1600x1200.jpg"), QStringLiteral("background1440x900.jpg"),
        QStringLiteral("background1920x1200.jpg"), QStringLiteral("background1280x768.jpg"),
        QStringLiteral("background1360x768.jpg"),
    };
    return names;
}

LogonBackgroundResult WriteLogonBackground(const QImage& picture, const LogonBackgroundArgs& args) {
    using Outcome = LogonBackgroundResult::Outcome;
    LogonBackgroundResult result;
    if (args.folder.isEmpty() || !QFileInfo(args.folder).isDir()) return result;
    // The picture's top-left is the virtual screen's top-left, so the origin moves the monitor
    // into picture coordinates: with the primary at (0,0) and the virtual screen's left at -1920,
    // the origin is (1920,0) and the part starts at x 1920.
    const QRect part = args.primaryMonitor.translated(args.virtualOrigin);
    if (part.isEmpty() || !picture.rect().contains(part)) {
        result.outcome = Outcome::NoMonitor;
        return result;
    }
    const QImage monitor = picture.copy(part);

    QByteArray kept;
    // Tries 100, 98, and so on down to 2, fifty encodings at most. A failed encoding is skipped
    // and leaves the last one kept.
    for (int quality = FirstQuality; quality >= LastQuality; quality -= QualityStep) {
        const auto encoded = EncodeJpeg(monitor, quality);
        if (!encoded) continue;
        kept = *encoded;
        result.quality = quality;
        if (kept.size() < LogonPictureLimitBytes) break;
    }
    // TooLarge stays when every encoding failed or when even quality 2 was at or above the limit.
    result.outcome = Outcome::TooLarge;
    if (!kept.isEmpty() && kept.size() < LogonPictureLimitBytes) {
        const QDir folder(args.folder);
        for (const QString& name : LogonPictureNames())
            if (!WriteFileAtomically(folder.filePath(name), kept)) {
                result.outcome = Outcome::WriteFailed;
                return result;
            }
        result.outcome = Outcome::Written;
    }
    // Store errors are swallowed inside, so the switch never changes the outcome.
    SetLogonBackgroundSwitch();
    return result;
}
