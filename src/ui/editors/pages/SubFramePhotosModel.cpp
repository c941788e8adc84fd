/*
 * Wraps the GeneralPhotos key of a photos subframe type. The constructor reads the photo settings,
 * uses the editor's default mode when none is stored, and writes back the values its controls
 * write on loading. Each Write method keeps its number within the control's range, updates the
 * held PhotoSettings and writes the store at once.
 */
#include "SubFramePhotosModel.h"

#include "FrameLayouts.h"

#include <algorithm>

SubFramePhotosModel::SubFramePhotosModel(const QString& typeKeyPath, int subFrameType)
    : m_type(subFrameType) {
    m_key.OpenKey(typeKeyPath + QStringLiteral("\\GeneralPhotos"), true);
    m_values = ReadPhotoSettings(m_key, subFrameType);
    // ValueExists separates an absent mode from a stored one, so a stored mode on an Instagram
    // subframe is not replaced by the grid default.
    if (!m_key.ValueExists(QStringLiteral("photoMode")))
        m_values.photoMode = EditorDefaults(subFrameType).photoMode;
    // These writes go through the clamping setters, so a value read out of range is stored within
    // range; for example, 50 photos on an Instagram subframe are written as 30.
    WritePhotoMode(m_values.photoMode);
    WriteNumberOfPhotos(m_values.numberOfPhotos);
    WriteRandom(m_values.jitter);
    WriteRotation(m_values.rotation);
    WriteOpacity(m_values.opacity);
    // A box that loads ticked has changed from unticked, and its change writes it.
    if (m_values.grayscale) WriteGrayscale(true);
    if (m_values.border) WriteBorder(true);
    if (m_values.forceSquare) WriteForceSquare(true);
    if (m_values.borderColourEnabled) WriteBorderColorEnabled(true);
    if (m_values.borderColourFromPhoto) WriteBorderColorAverage(true);
}

PhotoSettings SubFramePhotosModel::EditorDefaults(int subFrameType) {
    PhotoSettings defaults;
    // Only Instagram differs; other types keep PhotoSettings' own defaults.
    if (subFrameType == InstagramPhotosSubFrame) defaults.photoMode = PhotoSettings::Grid;
    return defaults;
}

int SubFramePhotosModel::MaximumPhotos(int subFrameType) {
    return subFrameType == InstagramPhotosSubFrame ? 30 : 100;
}

void SubFramePhotosModel::WritePhotoMode(int mode) {
    // Relies on Polaroid and Framed bounding the mode numbers.
    m_values.photoMode = std::clamp(mode, int(PhotoSettings::Polaroid), int(PhotoSettings::Framed));
    m_key.WriteInteger(QStringLiteral("photoMode"), m_values.photoMode);
}

void SubFramePhotosModel::WriteNumberOfPhotos(int number) {
    m_values.numberOfPhotos = std::clamp(number, 1, MaximumPhotos(m_type));
    m_key.WriteInteger(QStringLiteral("numberOfPhotos"), m_values.numberOfPhotos);
}

void SubFramePhotosModel::WriteRandom(int value) {
    m_values.jitter = std::clamp(value, 0, 100);
    m_key.WriteInteger(QStringLiteral("random"), m_values.jitter);
}

void SubFramePhotosModel::WriteRotation(int degrees) {
    m_values.rotation = std::clamp(degrees, 0, 360);
    m_key.WriteInteger(QStringLiteral("rotation"), m_values.rotation);
}

void SubFramePhotosModel::WriteOpacity(int opacity) {
    // Opacity has a floor of 20, so 0 is written as 20.
    m_values.opacity = std::clamp(opacity, 20, 255);
    m_key.WriteInteger(QStringLiteral("opacity"), m_values.opacity);
}

void SubFramePhotosModel::WriteFlag(const char* name, bool on, bool& value) {
    value = on;
    m_key.WriteBool(QLatin1String(name), on);
}

void SubFramePhotosModel::WriteGrayscale(bool on) {
    WriteFlag("grayscale", on, m_values.grayscale);
}

void SubFramePhotosModel::WriteBorder(bool on) {
    WriteFlag("border", on, m_values.border);
}

void SubFramePhotosModel::WriteForceSquare(bool on) {
    WriteFlag("forceSquare", on, m_values.forceSquare);
}

void SubFramePhotosModel::WriteBorderColorEnabled(bool on) {
    WriteFlag("borderColorEnabled", on, m_values.borderColourEnabled);
}

void SubFramePhotosModel::WriteBorderColor(quint32 colour) {
    m_values.borderColour = colour;
    // Not clamped; the unsigned colour is written as the int with the same bits.
    m_key.WriteInteger(QStringLiteral("borderColor"), int(colour));
}

void SubFramePhotosModel::WriteBorderColorAverage(bool on) {
    WriteFlag("borderColorAverage", on, m_values.borderColourFromPhoto);
}
