#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

// The logon screen's background: the primary monitor's part of the composed picture, as a JPEG
// below the size the logon screen accepts, under every name it looks for.

constexpr qsizetype LogonPictureLimitBytes = 256000;

// "backgroundDefault.jpg" first, then the twelve names by resolution, in the order written.
const QStringList& LogonPictureNames();

struct LogonBackgroundArgs {
    QString folder;        // where the logon screen looks; never created
    QRect primaryMonitor;  // in virtual-screen coordinates
    QPoint virtualOrigin;  // (|virtual screen left|, |virtual screen top|)
};

struct LogonBackgroundResult {
    enum class Outcome {
        NoFolder,     // nothing done
        NoMonitor,    // nothing done: the monitor lies outside the picture or is empty
        TooLarge,     // no encoding got below the limit: no file written, the switch set
        WriteFailed,  // a file could not be written
        Written,      // every name holds the picture, the switch set
    };
    Outcome outcome = Outcome::NoFolder;
    int quality = 0;  // the quality of the encoding kept
};

// Encodes the monitor's part at quality 100, then 98, 96... down to 2 until the file is below
// the limit (2 is the last tried), writes it under every name (each replaced in one step) and sets
// the switch that tells the logon screen to show it: the value OEMBackground = 1 of the store key
// "Software\Microsoft\Windows\CurrentVersion\Authentication\LogonUI\Background" (where it lives
// in the registry; there is no Linux logon screen to read it). Errors of the switch are ignored.
LogonBackgroundResult WriteLogonBackground(const QImage& picture, const LogonBackgroundArgs& args);
