#pragma once

#include <QString>

namespace platform {

// Asks the desktop's file manager (org.freedesktop.FileManager1 on the session bus) to show the
// file selected in its folder; false when none answers within a short time.
bool ShowFileInFileManager(const QString& path);

}  // namespace platform
