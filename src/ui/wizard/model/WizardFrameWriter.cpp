/*
 * Writes one output's new frames and their subframe keys. WriteFrames loops over the monitors. For
 * each one it writes a fresh subframe key per planned subframe, shuffles the new identifiers, and
 * writes a frame key with that order, the monitor's bounds and a white colour background.
 * WriteSubFrame writes the values each type needs, and it draws layouts, photo modes, counts and
 * scatter from the shared WizardLooks. Every key comes from CreatedKey, so a key that cannot be
 * made throws and the caller's transaction backs out.
 */
#include "WizardFrameWriter.h"

#include "Encodings.h"
#include "FrameLayouts.h"
#include "FrameStore.h"
#include "TSafeRegistry.h"

namespace {

// These pixel areas are handed to CountForMonitor with the monitor's size, one each for grid
// photos, piled photos and RSS items.
constexpr qint64 GridPixelsPerPhoto = 75000;
constexpr qint64 PilePixelsPerPhoto = 130000;
constexpr qint64 PixelsPerRssItem = 150000;
// The photoMode value that takes the grid branch in WritePhotoValues; any other mode takes the
// other branch.
constexpr int GridPhotoMode = 1;
constexpr int FullOpacity = 255;
// Cards and their backgrounds use CardOpacity, while names, dates and birthday info use full
// opacity.
constexpr int CardOpacity = 220;
constexpr int White = 0xFFFFFF;
constexpr int ColourBackgroundType = 3;

// Opens the key with creation and returns it by value; a failure throws to end the caller's
// transaction.
TSafeRegistry CreatedKey(platform::SettingsDatabase& db, const QString& path) {
    TSafeRegistry key(db);
    if (!key.OpenKey(path, true))
        throw platform::StoreError("a new key of the wizard's frames could not be created");
    return key;
}

// The six hex digits pass through ColorFromHex and are stored as an integer.
void WriteColour(TSafeRegistry& key, const QString& name, const char* rrggbb) {
    key.WriteInteger(name, int(ColorFromHex(QLatin1String(rrggbb))));
}

// What the birthday and tweet cards of a new subframe share: their opacities, colour and font.
void WriteCardValues(TSafeRegistry& key) {
    key.WriteBool(QStringLiteral("horizontalOrder"), false);
    key.WriteInteger(QStringLiteral("Opacity"), CardOpacity);
    key.WriteInteger(QStringLiteral("BackgroundOpacity"), CardOpacity);
    key.WriteInteger(QStringLiteral("NameOpacity"), FullOpacity);
    key.WriteInteger(QStringLiteral("DateOpacity"), FullOpacity);
    key.WriteBool(QStringLiteral("Grayscale"), false);
    key.WriteString(QStringLiteral("fontName"), QStringLiteral("tahoma"));
}

}  // namespace

WizardFrameWriter::WizardFrameWriter(platform::SettingsDatabase& db, WizardLooks& looks)
    : m_db(db), m_looks(looks) {}

void WizardFrameWriter::WriteFrames(OutputMode output, const QList<QRect>& monitors,
                                    QList<WizardPlannedSubFrame>& planned) {
    // Each new frame goes under the output's frames key, named by a fresh identifier.
    const QString framesKey = FrameStore::FramesKey(output);
    for (const QRect& monitor : monitors) {
        QStringList subFrames;
        // Each monitor gets its own subframe keys, even for the same planned source, so no two
        // frames share a subframe key.
        for (const WizardPlannedSubFrame& subFrame : planned)
            subFrames << WriteSubFrame(subFrame, monitor.size());
        // Only this frame's identifier list is shuffled, which sets its subFramesOrder.
        Shuffle(subFrames);
        WriteFrame(framesKey + QLatin1Char('\\') + NewIdentifier(), subFrames, monitor);
        // The next monitor's subframes come in another order.
        for (qsizetype i = 0; i < planned.size(); ++i) {
            const qsizetype c = m_looks.Random(planned.size());
            // A draw equal to i is skipped, since swapping an item with itself changes nothing.
            if (c != i) planned.swapItemsAt(i, c);
        }
    }
}

template <typename T>
void WizardFrameWriter::Shuffle(QList<T>& items) {
    // Working from the last position down, each position swaps with one drawn from Random(n + 1).
    // With three items, n=2 draws Random(3) and n=1 draws Random(2). Lists of zero or one item are
    // left as they are.
    for (qsizetype n = items.size() - 1; n >= 1; --n) items.swapItemsAt(n, m_looks.Random(n + 1));
}

QString WizardFrameWriter::WriteSubFrame(const WizardPlannedSubFrame& planned, QSize monitor) {
    // Subframes live under the top-level SubFrames key, not under their frame; the frame refers to
    // them only by identifier.
    const QString subFrame = NewIdentifier();
    const QString subFramePath = QStringLiteral("SubFrames\\") + subFrame;
    TSafeRegistry subFrameKey = CreatedKey(m_db, subFramePath);
    subFrameKey.WriteInteger(QStringLiteral("type"), planned.type);
    subFrameKey.WriteBool(QStringLiteral("enabled"), true);
    // The type's values go in a child key named by the type number, as in SubFrames\<id>\<type>.
    const QString typePath = subFramePath + QLatin1Char('\\') + QString::number(planned.type);
    TSafeRegistry type = CreatedKey(m_db, typePath);
    // A type outside these cases gets only its type and enabled values and an empty type key.
    switch (SubFrameType(planned.type)) {
        case FacebookBirthdaysSubFrame:
            // Birthday subframes store their source under "uid"; the other types store it under
            // dataSourceGUID.
            type.WriteString(QStringLiteral("uid"), planned.source);
            WriteCardValues(type);
            type.WriteInteger(QStringLiteral("layout"), m_looks.NextBirthdayLayout());
            type.WriteBool(QStringLiteral("ShowYesterday"), true);
            WriteColour(type, QStringLiteral("BackgroundColor"), "023960");
            WriteColour(type, QStringLiteral("NameColor"), "A3C5DE");
            WriteColour(type, QStringLiteral("InfoColor"), "739FC2");
            WriteColour(type, QStringLiteral("DateColor"), "DAFEFF");
            type.WriteInteger(QStringLiteral("InfoOpacity"), FullOpacity);
            break;
        case TwitterTweetsSubFrame:
            type.WriteString(QStringLiteral("dataSourceGUID"), planned.source);
            WriteCardValues(type);
            type.WriteInteger(QStringLiteral("layout"), m_looks.NextTweetLayout());
            type.WriteBool(QStringLiteral("Banner"), false);
            WriteColour(type, QStringLiteral("BackgroundColor"), "000000");
            WriteColour(type, QStringLiteral("NameColor"), "78BA05");
            WriteColour(type, QStringLiteral("TweetColor"), "FFFFFF");
            WriteColour(type, QStringLiteral("DateColor"), "808081");
            break;
        case RssSubFrame: {
            type.WriteString(QStringLiteral("dataSourceGUID"), planned.source);
            // RSS gets a GeneralTexts child as well as the GeneralPhotos child that
            // WritePhotoValues adds.
            TSafeRegistry texts = CreatedKey(m_db, typePath + QStringLiteral("\\GeneralTexts"));
            texts.WriteInteger(QStringLiteral("alignment"), 0);
            texts.WriteString(QStringLiteral("fontName"), QStringLiteral("tahoma"));
            WritePhotoValues(typePath, monitor);
            // The item count, like the photo counts, depends on the monitor's size.
            type.WriteInteger(QStringLiteral("rssMaximumItems"),
                              m_looks.CountForMonitor(monitor, PixelsPerRssItem, 5));
            type.WriteBool(QStringLiteral("rssTitle"), true);
            type.WriteBool(QStringLiteral("rssDescription"), true);
            type.WriteBool(QStringLiteral("rssOtherInfo"), true);
            type.WriteBool(QStringLiteral("rssPhotos"), true);
            type.WriteInteger(QStringLiteral("rssPhototsPercent"), 25);
            break;
        }
        case FacebookPhotosSubFrame:
        case InstagramPhotosSubFrame:
        case ComputerPhotosSubFrame:
        case PinterestPhotosSubFrame:
            type.WriteString(QStringLiteral("dataSourceGUID"), planned.source);
            WritePhotoValues(typePath, monitor);
            break;
        case TwitterTrendsSubFrame:  // the wizard makes no trends source
            type.WriteString(QStringLiteral("dataSourceGUID"), planned.source);
            break;
    }
    return subFrame;
}

void WizardFrameWriter::WritePhotoValues(const QString& typeKeyPath, QSize monitor) {
    TSafeRegistry photos = CreatedKey(m_db, typeKeyPath + QStringLiteral("\\GeneralPhotos"));
    // The mode is drawn once per subframe, so the photo subframes of one frame may use different
    // modes.
    const int mode = m_looks.NextPhotoMode();
    photos.WriteInteger(QStringLiteral("photoMode"), mode);
    // A grid has square photos, no offset and no rotation.
    if (mode == GridPhotoMode) {
        photos.WriteInteger(QStringLiteral("numberOfPhotos"),
                            m_looks.CountForMonitor(monitor, GridPixelsPerPhoto, 8));
        photos.WriteInteger(QStringLiteral("random"), 0);
        photos.WriteInteger(QStringLiteral("rotation"), 0);
        photos.WriteBool(QStringLiteral("forceSquare"), true);
    } else {
        photos.WriteInteger(QStringLiteral("numberOfPhotos"),
                            m_looks.CountForMonitor(monitor, PilePixelsPerPhoto, 4));
        // When Random(2) draws 1, the pile is scattered: the offset is Random(40) and the rotation
        // is Random(55) + 20, so a rotation draw of 0 gives 20. Otherwise both are 0.
        const bool scattered = m_looks.Random(2) == 1;
        photos.WriteInteger(QStringLiteral("random"), scattered ? m_looks.Random(40) : 0);
        photos.WriteInteger(QStringLiteral("rotation"), scattered ? m_looks.Random(55) + 20 : 0);
        photos.WriteBool(QStringLiteral("forceSquare"), false);
    }
    photos.WriteInteger(QStringLiteral("opacity"), FullOpacity);
    photos.WriteBool(QStringLiteral("grayscale"), false);
    photos.WriteBool(QStringLiteral("border"), false);
    photos.WriteBool(QStringLiteral("borderColorEnabled"), true);
    photos.WriteInteger(QStringLiteral("borderColor"), White);
    photos.WriteBool(QStringLiteral("borderColorAverage"), true);
}

void WizardFrameWriter::WriteFrame(const QString& frameKeyPath, const QStringList& subFrames,
                                   const QRect& bounds) {
    // The frame's position and size come straight from the monitor's rectangle; a monitor at left
    // 1920 gives left 1920.
    TSafeRegistry frame = CreatedKey(m_db, frameKeyPath);
    frame.WriteBool(QStringLiteral("enabled"), true);
    // The shuffled subframe identifiers are joined into one comma list.
    frame.WriteString(QStringLiteral("subFramesOrder"), JoinCommaList(subFrames));
    frame.WriteInteger(QStringLiteral("top"), bounds.top());
    frame.WriteInteger(QStringLiteral("left"), bounds.left());
    frame.WriteInteger(QStringLiteral("width"), bounds.width());
    frame.WriteInteger(QStringLiteral("height"), bounds.height());

    // The Background child gets the colour type with white and an empty photo file name.
    TSafeRegistry background = CreatedKey(m_db, frameKeyPath + QStringLiteral("\\Background"));
    background.WriteInteger(QStringLiteral("type"), ColourBackgroundType);
    background.WriteBool(QStringLiteral("backgroundTransparentBorder"), false);
    background.WriteBool(QStringLiteral("backgroundColorBorder"), true);
    background.WriteBool(QStringLiteral("backgroundPhotoBorder"), true);
    background.WriteBool(QStringLiteral("backgroundDataSourceBorder"), true);
    background.WriteInteger(QStringLiteral("backgroundColor"), White);
    background.WriteString(QStringLiteral("photoFileName"), QString());
    background.WriteInteger(QStringLiteral("backgroundPhotoOpacity"), 100);
    background.WriteInteger(QStringLiteral("backgroundDataSourceOpacity"), 100);
    background.WriteBool(QStringLiteral("backgroundPhotoGrayscale"), false);
    background.WriteBool(QStringLiteral("backgroundDataSourceGrayscale"), false);
    background.WriteInteger(QStringLiteral("backgroundDataSourceType"), 0);
    background.WriteInteger(QStringLiteral("backgroundDataSourceSubframeOrType"), 1);
    background.WriteBool(QStringLiteral("backgroundDataSourceRandom"), true);
}
