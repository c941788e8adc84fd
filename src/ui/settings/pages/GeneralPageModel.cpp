/*
 * Reads and writes the settings that the general tab and the two general sub-tabs show. General
 * options go through SettingsFacade under the General section. The desktop background's and
 * screensaver's options go through two TSafeRegistry keys that the constructor opens and the model
 * keeps for its life. Open fills GeneralPageValues with clamped values and writes the refresh
 * intervals and the CPU value back. After that, each setter writes its one value at once, clamping
 * where the value has a range. CpuLabel and RefreshLabel are static and only format text.
 */
#include "GeneralPageModel.h"

#include "SettingsFacade.h"

#include <algorithm>

namespace {

const QString General = QStringLiteral("General");
constexpr int MinuteMs = 60000;

// Converts to whole minutes by truncation and then clamps to the slider's range. For example,
// 90000 ms gives 1, zero or a negative value gives 1, and 10000000 ms (166 minutes) gives 120.
int MinutesOf(int intervalMs) {
    return std::clamp(intervalMs / MinuteMs, GeneralPageModel::MinRefreshMinutes,
                      GeneralPageModel::MaxRefreshMinutes);
}

}  // namespace

GeneralPageModel::GeneralPageModel(SettingsFacade& settings) : m_settings(settings) {
    // Both keys are opened once here with the create flag set; every read and write below goes
    // through them.
    m_desktopBackground.OpenKey(QStringLiteral("DesktopBackground"), true);
    m_screenSaver.OpenKey(QStringLiteral("ScreenSaver"), true);
}

GeneralPageValues GeneralPageModel::Open() {
    GeneralPageValues values;
    values.desktopBackgroundEnabled = m_desktopBackground.BoolOr(QStringLiteral("enabled"), true);
    // A missing interval reads as one minute.
    values.desktopBackgroundRefreshMinutes =
        MinutesOf(m_desktopBackground.IntegerOr(QStringLiteral("refreshInterval"), MinuteMs));
    // Brightness is clamped to 0..MaxBrightness on reading and defaults to 0.
    values.desktopBackgroundBrightness = std::clamp(
        m_desktopBackground.IntegerOr(QStringLiteral("brightness"), 0), 0, MaxBrightness);
    values.screensaverEnabled = m_screenSaver.BoolOr(QStringLiteral("enabled"), true);
    values.screensaverRefreshMinutes =
        MinutesOf(m_screenSaver.IntegerOr(QStringLiteral("refreshInterval"), MinuteMs));
    // CPU defaults to 15 and is clamped to 1..100, so a stored 0 reads as 1.
    values.cpu =
        std::clamp(m_settings.ReadInteger(General, QStringLiteral("CPU"), 15), MinCpu, MaxCpu);
    values.effects = m_settings.ReadBool(General, QStringLiteral("effects"), true);
    values.logonScreen = m_settings.ReadBool(General, QStringLiteral("logonScreen"), true);
    values.autoUpdate = m_settings.ReadBool(General, QStringLiteral("AutoUpdate"), true);
    values.warningIfAccountHasAProblem =
        m_settings.ReadBool(General, QStringLiteral("WarningIfAccountHasAProblem"), true);

    // What the sliders' change handlers write when the window sets them.
    SetDesktopBackgroundRefreshMinutes(values.desktopBackgroundRefreshMinutes);
    SetScreensaverRefreshMinutes(values.screensaverRefreshMinutes);
    SetCpu(values.cpu);
    return values;
}

void GeneralPageModel::SetEffects(bool on) {
    m_settings.WriteBool(General, QStringLiteral("effects"), on);
}

void GeneralPageModel::SetCpu(int value) {
    // Clamps before writing, so 0 stores 1 and 150 stores 100.
    m_settings.WriteInteger(General, QStringLiteral("CPU"), std::clamp(value, MinCpu, MaxCpu));
}

void GeneralPageModel::SetLogonScreen(bool on) {
    m_settings.WriteBool(General, QStringLiteral("logonScreen"), on);
}

void GeneralPageModel::SetAutoUpdate(bool on) {
    m_settings.WriteBool(General, QStringLiteral("AutoUpdate"), on);
}

void GeneralPageModel::SetWarningIfAccountHasAProblem(bool on) {
    m_settings.WriteBool(General, QStringLiteral("WarningIfAccountHasAProblem"), on);
}

void GeneralPageModel::SetDesktopBackgroundEnabled(bool on) {
    m_desktopBackground.WriteBool(QStringLiteral("enabled"), on);
}

void GeneralPageModel::SetDesktopBackgroundRefreshMinutes(int minutes) {
    // Stored in milliseconds after clamping: 5 minutes writes 300000, 0 writes 60000, and 500
    // writes 7200000.
    m_desktopBackground.WriteInteger(
        QStringLiteral("refreshInterval"),
        std::clamp(minutes, MinRefreshMinutes, MaxRefreshMinutes) * MinuteMs);
}

void GeneralPageModel::SetDesktopBackgroundBrightness(int value) {
    m_desktopBackground.WriteInteger(QStringLiteral("brightness"),
                                     std::clamp(value, 0, MaxBrightness));
}

void GeneralPageModel::SetScreensaverEnabled(bool on) {
    m_screenSaver.WriteBool(QStringLiteral("enabled"), on);
}

void GeneralPageModel::SetScreensaverRefreshMinutes(int minutes) {
    // Same conversion as the desktop background's interval, written to the ScreenSaver key.
    m_screenSaver.WriteInteger(
        QStringLiteral("refreshInterval"),
        std::clamp(minutes, MinRefreshMinutes, MaxRefreshMinutes) * MinuteMs);
}

QString GeneralPageModel::CpuLabel(int value,
                                   const std::function<QString(const QString&)>& translate) {
    // Only the two ends get texts; 2 to 99 show the plain number, e.g. 50 gives "50".
    if (value == MinCpu)
        return translate(QStringLiteral("TFormSettings.LabeGeneralCPUValue.1.Caption"));
    if (value == MaxCpu)
        return translate(QStringLiteral("TFormSettings.LabeGeneralCPUValue.10.Caption"));
    return QString::number(value);
}

QString GeneralPageModel::RefreshLabel(int minutes, const QString& labelName,
                                       const std::function<QString(const QString&)>& translate) {
    // Only 1 takes the single form. With labelName "X", 1 looks up TFormSettings.X.single.Caption,
    // while 0 or 2 look up the multi one.
    const QString form = minutes == 1 ? QStringLiteral("single") : QStringLiteral("multi");
    return QString::number(minutes) + QLatin1Char(' ') +
           translate(QStringLiteral("TFormSettings.%1.%2.Caption").arg(labelName, form));
}
