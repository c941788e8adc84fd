#pragma once

#include "PhotoSettings.h"
#include "TSafeRegistry.h"

#include <QString>

// The subframe editor's photos page: the GeneralPhotos key below a subframe's type key. No
// window.
class SubFramePhotosModel {
public:
    // What a photos subframe holds before anything is stored: the desktop's defaults, except that
    // an Instagram photos subframe starts as a grid.
    static PhotoSettings EditorDefaults(int subFrameType);
    // The most photos the number bar offers for the type.
    static int MaximumPhotos(int subFrameType);

    // Opens (creating) <typeKeyPath>\GeneralPhotos and reads it, each number within the range
    // its bar offers. As the page loads, the mode, the four bar values and every box that loads
    // ticked are written back; the border colour is not.
    SubFramePhotosModel(const QString& typeKeyPath, int subFrameType);

    const PhotoSettings& Values() const { return m_values; }

    void WritePhotoMode(int mode);
    void WriteNumberOfPhotos(int number);  // kept to the type's maximum
    void WriteRandom(int value);
    void WriteRotation(int degrees);
    void WriteOpacity(int opacity);
    void WriteGrayscale(bool on);
    void WriteBorder(bool on);
    void WriteForceSquare(bool on);
    void WriteBorderColorEnabled(bool on);
    void WriteBorderColor(quint32 colour);  // 0x00BBGGRR
    void WriteBorderColorAverage(bool on);

private:
    void WriteFlag(const char* name, bool on, bool& value);

    TSafeRegistry m_key;
    int m_type;
    PhotoSettings m_values;
};
