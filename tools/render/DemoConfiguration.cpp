/*
 * Builds a demo setup for the render tool. It draws twelve synthetic landscape JPEGs into a folder
 * under the data folder. It then writes into the settings store one computer-photos source over
 * that folder and three frames, each with a single sub-frame showing that source. All identifiers
 * are fixed, so each run deletes and rewrites the same keys, and no value from an earlier run
 * survives. Photo files are drawn only when absent, so existing files are kept.
 */
#include "DemoConfiguration.h"

#include "Encodings.h"
#include "TSafeRegistry.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

namespace {

// Fixed identifier of the demo source; every sub-frame below names it as its data source.
const QString Source = QStringLiteral("{DE0DE000-0000-4000-8000-00000000DE00}");

// A landscape of gradient sky, a sun and rolling hills, different for each seed.
QImage SamplePhoto(int seed) {
    // Scales the seed so each one starts its own repeatable sequence: seed 0 starts at 1 and seed
    // 1 at 7920, and the same seed always draws the same picture.
    QRandomGenerator random(quint32(seed) * 7919u + 1);
    QImage photo(1200, 800, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 800);
    const int hue = int(random.bounded(360));
    sky.setColorAt(0, QColor::fromHsv(hue, 120, 240));
    // The sky fades towards a hue 40 degrees on, wrapping round: a hue of 350 ends at 30.
    sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 60, 255));
    painter.fillRect(photo.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 240, 180));
    // The sun's centre falls within x 200–999 and y 150–299, with radius 70.
    painter.drawEllipse(QPoint(200 + int(random.bounded(800)), 150 + int(random.bounded(150))), 70,
                        70);
    // Three hill layers, each lower (base 420, 540, 660) and darker (value 170, 130, 90); they are
    // drawn back to front, so nearer hills cover farther ones.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hills;
        hills.moveTo(0, 800);
        const int base = 420 + layer * 120;
        // Nine points, 150 px apart from 0 to 1200, each offset by −40 to +39 from the base. The
        // path starts and ends at the bottom corners, so the filled shape closes along the lower
        // edge.
        for (int x = 0; x <= 1200; x += 150) hills.lineTo(x, base + int(random.bounded(80)) - 40);
        hills.lineTo(1200, 800);
        painter.setBrush(
            QColor::fromHsv((hue + 120 + layer * 15) % 360, 140 + layer * 30, 170 - layer * 40));
        painter.drawPath(hills);
    }
    return photo;
}

// Opens the key, creating it if needed, then writes string variants as strings and every other
// value as an integer through toInt.
void Write(TSafeRegistry& key, const QString& path,
           const QList<std::pair<QString, QVariant>>& values) {
    key.OpenKey(path, true);
    for (const auto& [name, value] : values) {
        if (value.typeId() == QMetaType::QString)
            key.WriteString(name, value.toString());
        else
            key.WriteInteger(name, value.toInt());
    }
}

}  // namespace

QString SetUpDemoConfiguration(const QString& dataFolder, const QRect& monitor) {
    // The folder name is appended with no separator, so dataFolder must already end in one.
    const QString photos = dataFolder + QStringLiteral("demo-photos");
    if (!QDir().mkpath(photos)) return {};
    for (int i = 0; i < 12; ++i) {
        // Field width 2 padded with '0' gives demo-01.jpg to demo-12.jpg.
        const QString file = photos + QStringLiteral("/demo-%1.jpg").arg(i + 1, 2, 10, QChar('0'));
        // Saves at JPEG quality 88; the first file that cannot be saved makes the whole setup
        // return empty.
        if (!QFileInfo::exists(file) && !SamplePhoto(i).save(file, "JPEG", 88)) return {};
    }

    TSafeRegistry key;
    // Removes the source's whole key first, so no value from an earlier demo stays next to the
    // fresh ones.
    key.DeleteKey(QStringLiteral("\\DataSources\\") + Source);
    Write(key, QStringLiteral("DataSources\\") + Source,
          {{"type", 2},
           {"notes", QStringLiteral("Demo photos")},
           {"directoriesOrder", QStringLiteral("{D}")},
           {"orderByDate", 0}});
    // "{D}" is the single entry listed in directoriesOrder, and this subkey holds that entry's
    // folder.
    Write(key, QStringLiteral("DataSources\\") + Source + QStringLiteral("\\{D}"),
          {{"enabled", 1}, {"directory", photos}, {"includeSubDirectories", 0}});

    // Each frame is a third of the monitor's width: on a 1920-wide monitor, frames start at
    // left+0, 640 and 1280. Widths not divisible by 3 leave the last one or two columns uncovered.
    const int width = monitor.width() / 3;
    const struct {
        const char* name;
        int photoMode, count, rotation, jitter;
    } frames[] = {{"{DE0DE001-0000-4000-8000-000000000001}", 0, 4, 20, 30},
                  {"{DE0DE001-0000-4000-8000-000000000002}", 1, 9, 0, 0},
                  {"{DE0DE001-0000-4000-8000-000000000003}", 2, 3, 10, 20}};
    for (int i = 0; i < 3; ++i) {
        const QString frame = QString::fromLatin1(frames[i].name);
        // Replaces the first nine characters, "{DE0DE001", with "{DE0DE002", so each frame gets
        // its own matching sub-frame id.
        const QString subFrame = QStringLiteral("{DE0DE002") + frame.mid(9);
        const QString framePath = QStringLiteral("DesktopBackground\\Frames\\") + frame;
        key.DeleteKey(QLatin1Char('\\') + framePath);
        key.DeleteKey(QStringLiteral("\\SubFrames\\") + subFrame);
        Write(key, framePath,
              {{"enabled", 1},
               {"left", monitor.left() + i * width},
               {"top", monitor.top()},
               {"width", width},
               {"height", monitor.height()},
               {"subFramesOrder", subFrame}});
        Write(key, framePath + QStringLiteral("\\Background"),
              {{"type", 1}, {"backgroundColor", i == 1 ? 0x2A1E14 : 0x3A2C20}});
        Write(key, QStringLiteral("SubFrames\\") + subFrame, {{"enabled", 1}, {"type", 3}});
        // The sub-frame's per-type settings sit under a subkey with the same number as its type.
        Write(key, QStringLiteral("SubFrames\\") + subFrame + QStringLiteral("\\3"),
              {{"dataSourceGUID", Source}});
        // Photo mode, count, rotation and jitter come from the frames table row for this frame.
        Write(key, QStringLiteral("SubFrames\\") + subFrame + QStringLiteral("\\3\\GeneralPhotos"),
              {{"photoMode", frames[i].photoMode},
               {"numberOfPhotos", frames[i].count},
               {"rotation", frames[i].rotation},
               {"random", frames[i].jitter},
               {"border", 1}});
    }
    return photos;
}
