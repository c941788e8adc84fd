/*
 * Reads and writes a frame's Background key. The constructor opens the key once, creating it. Read
 * turns the stored values into a BackgroundChoice and uses the composer's defaults where a value
 * is absent. Each setter writes one value immediately and does nothing when the key never opened.
 * Colours are converted between QColor and the store's packed integer, and Sources lists photo
 * data sources with their display text.
 */
#include "FrameBackgroundPage.h"

#include "DataSourceDisplayText.h"
#include "DataSourceKeys.h"
#include "EditorRanges.h"

#include <algorithm>

namespace {

// Store colours are 0x00BBGGRR.
QColor FromStoredColour(int stored) {
    // Example: stored 0x00336699 gives red 0x99, green 0x66, blue 0x33. The top byte is ignored.
    const auto value = quint32(stored);
    return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
}

// The inverse of FromStoredColour. Alpha is dropped and the top byte is 0, since each QColor
// channel is 0 to 255.
int ToStoredColour(const QColor& colour) {
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

// The value name that each kind's border flag is stored under. Read uses the same names, so
// SetBorder and Read address the same values.
const char* BorderName(BackgroundChoice::Kind kind) {
    switch (kind) {
        case BackgroundChoice::Kind::Transparent:
            return "backgroundTransparentBorder";
        case BackgroundChoice::Kind::Colour:
            return "backgroundColorBorder";
        case BackgroundChoice::Kind::Photo:
            return "backgroundPhotoBorder";
        case BackgroundChoice::Kind::DataSource:
            return "backgroundDataSourceBorder";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

}  // namespace

FrameBackgroundPage::FrameBackgroundPage(const QString& frameKeyPath, Translator translate)
    : m_translate(std::move(translate)) {
    // If opening fails the key stays closed: Read then returns the struct defaults and every
    // setter writes nothing.
    m_key.OpenKey(frameKeyPath + QStringLiteral("\\Background"), true);
}

BackgroundChoice FrameBackgroundPage::Read() {
    BackgroundChoice choice;
    // Returns the BackgroundChoice member defaults, which match the defaults used below.
    if (!m_key.IsOpen()) return choice;
    // The composer's defaults; a type it does not know it draws as transparent.
    const int type = m_key.IntegerOr(QStringLiteral("type"), 3) & 0xff;
    choice.kind =
        type >= 0 && type <= 3 ? BackgroundChoice::Kind(type) : BackgroundChoice::Kind::Transparent;
    choice.transparentBorder = m_key.BoolOr(QStringLiteral("backgroundTransparentBorder"), false);
    choice.colourBorder = m_key.BoolOr(QStringLiteral("backgroundColorBorder"), false);
    choice.photoBorder = m_key.BoolOr(QStringLiteral("backgroundPhotoBorder"), false);
    choice.dataSourceBorder = m_key.BoolOr(QStringLiteral("backgroundDataSourceBorder"), false);
    // The default 0xFFFFFF gives white, the same as the struct default.
    choice.colour = FromStoredColour(m_key.IntegerOr(QStringLiteral("backgroundColor"), 0xFFFFFF));
    choice.photoFileName = m_key.StringOr(QStringLiteral("photoFileName"));
    choice.photoOpacity = ReadInEditorRange(m_key, RangedValue::BackgroundPhotoOpacity, 100);
    choice.photoGrayscale = m_key.BoolOr(QStringLiteral("backgroundPhotoGrayscale"), false);
    choice.dataSourceOpacity =
        ReadInEditorRange(m_key, RangedValue::BackgroundDataSourceOpacity, 100);
    choice.dataSourceGrayscale =
        m_key.BoolOr(QStringLiteral("backgroundDataSourceGrayscale"), false);
    // Both flags are stored as integers and any non-zero value reads as true. Their setters write
    // 1 or 0.
    choice.fixedSource = m_key.IntegerOr(QStringLiteral("backgroundDataSourceType"), 0) != 0;
    choice.ownSourceOrTransparent =
        m_key.IntegerOr(QStringLiteral("backgroundDataSourceSubframeOrType"), 0) != 0;
    choice.random = m_key.BoolOr(QStringLiteral("backgroundDataSourceRandom"), false);
    choice.sourceKey = m_key.StringOr(QStringLiteral("backgroundDataSourceGUID"));
    return choice;
}

QList<BackgroundSourceEntry> FrameBackgroundPage::Sources() const {
    QList<BackgroundSourceEntry> entries;
    const QStringList keys = DataSourceKeysOfTypes(
        {FacebookPhotosSource, InstagramPhotosSource, ComputerPhotosSource, PinterestSource});
    for (const QString& key : keys) {
        const auto description = DataSourceDisplayText(key, false, m_translate);
        // A source with no description, or an empty one, is listed as "Error" so that its row is
        // never blank.
        const QString text = description ? description->text : QString();
        entries.append({key, text.isEmpty() ? QStringLiteral("Error") : text});
    }
    return entries;
}

void FrameBackgroundPage::SetKind(BackgroundChoice::Kind kind) {
    // Writes the enumerator's number, which Read maps back through the same 0..3 check.
    if (m_key.IsOpen()) m_key.WriteInteger(QStringLiteral("type"), int(kind));
}

void FrameBackgroundPage::SetBorder(BackgroundChoice::Kind kind, bool border) {
    if (m_key.IsOpen()) m_key.WriteBool(QLatin1String(BorderName(kind)), border);
}

void FrameBackgroundPage::SetColour(const QColor& colour) {
    if (m_key.IsOpen())
        m_key.WriteInteger(QStringLiteral("backgroundColor"), ToStoredColour(colour));
}

void FrameBackgroundPage::SetPhotoFileName(const QString& fileName) {
    if (m_key.IsOpen()) m_key.WriteString(QStringLiteral("photoFileName"), fileName);
}

void FrameBackgroundPage::SetPhotoOpacity(int opacity) {
    if (m_key.IsOpen())
        m_key.WriteInteger(QStringLiteral("backgroundPhotoOpacity"), std::clamp(opacity, 0, 255));
}

void FrameBackgroundPage::SetPhotoGrayscale(bool grayscale) {
    if (m_key.IsOpen()) m_key.WriteBool(QStringLiteral("backgroundPhotoGrayscale"), grayscale);
}

void FrameBackgroundPage::SetDataSourceOpacity(int opacity) {
    if (m_key.IsOpen())
        m_key.WriteInteger(QStringLiteral("backgroundDataSourceOpacity"),
                           std::clamp(opacity, 20, 255));
}

void FrameBackgroundPage::SetDataSourceGrayscale(bool grayscale) {
    if (m_key.IsOpen()) m_key.WriteBool(QStringLiteral("backgroundDataSourceGrayscale"), grayscale);
}

void FrameBackgroundPage::SetFixedSource(bool fixed) {
    // Written as the integer 1 or 0, as Read expects.
    if (m_key.IsOpen())
        m_key.WriteInteger(QStringLiteral("backgroundDataSourceType"), fixed ? 1 : 0);
}

void FrameBackgroundPage::SetOwnSourceOrTransparent(bool transparent) {
    if (m_key.IsOpen())
        m_key.WriteInteger(QStringLiteral("backgroundDataSourceSubframeOrType"),
                           transparent ? 1 : 0);
}

void FrameBackgroundPage::SetRandom(bool random) {
    if (m_key.IsOpen()) m_key.WriteBool(QStringLiteral("backgroundDataSourceRandom"), random);
}

void FrameBackgroundPage::SetSource(const QString& sourceKey) {
    if (m_key.IsOpen()) m_key.WriteString(QStringLiteral("backgroundDataSourceGUID"), sourceKey);
}
