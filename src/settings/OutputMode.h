#pragma once

// What a set of frames is composed for. The numbers are those the store and the run modes use.
enum class OutputMode : int { DesktopBackground = 0, ScreenSaver = 1, Logon = 2 };

inline constexpr OutputMode AllOutputModes[] = {OutputMode::DesktopBackground,
                                                OutputMode::ScreenSaver, OutputMode::Logon};
