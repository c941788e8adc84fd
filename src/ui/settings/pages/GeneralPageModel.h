#pragma once

#include "TSafeRegistry.h"

#include <QString>

#include <functional>

class SettingsFacade;

// What the general, desktop background and screensaver tabs show.
struct GeneralPageValues {
    bool effects = true;
    int cpu = 15;
    bool logonScreen = true;
    bool autoUpdate = true;
    bool warningIfAccountHasAProblem = true;
    bool desktopBackgroundEnabled = true;
    int desktopBackgroundRefreshMinutes = 1;
    int desktopBackgroundBrightness = 0;
    bool screensaverEnabled = true;
    int screensaverRefreshMinutes = 1;
};

// The store behind the settings window's general tab and the general tabs of the desktop
// background and the screensaver. Every setter writes at once. Main thread.
class GeneralPageModel {
public:
    static constexpr int MinRefreshMinutes = 1;
    static constexpr int MaxRefreshMinutes = 120;
    static constexpr int MinCpu = 1;
    static constexpr int MaxCpu = 100;
    static constexpr int MaxBrightness = 255;

    explicit GeneralPageModel(SettingsFacade& settings);

    // Reads the values and writes back what opening the window writes: both refresh intervals in
    // whole minutes within the slider's range, and the CPU value (15 when none was stored).
    // Nothing else is written.
    GeneralPageValues Open();

    void SetEffects(bool on);
    void SetCpu(int value);
    void SetLogonScreen(bool on);
    void SetAutoUpdate(bool on);
    void SetWarningIfAccountHasAProblem(bool on);
    void SetDesktopBackgroundEnabled(bool on);
    void SetDesktopBackgroundRefreshMinutes(int minutes);
    void SetDesktopBackgroundBrightness(int value);
    void SetScreensaverEnabled(bool on);
    void SetScreensaverRefreshMinutes(int minutes);

    // The CPU slider's label: the texts of ".LabeGeneralCPUValue.1.Caption" at 1 and
    // ".LabeGeneralCPUValue.10.Caption" at 100, else the number.
    static QString CpuLabel(int value, const std::function<QString(const QString&)>& translate);
    // A refresh slider's label: the number, a space and the single or multi text of the label.
    static QString RefreshLabel(int minutes, const QString& labelName,
                                const std::function<QString(const QString&)>& translate);

private:
    SettingsFacade& m_settings;
    TSafeRegistry m_desktopBackground;
    TSafeRegistry m_screenSaver;
};
