#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace platform {

class BusConnection;

// Keeps the desktop's own screensaver from starting while the object lives: Inhibit of
// org.freedesktop.ScreenSaver on the session bus at construction, UnInhibit with the same
// cookie at the end. The connection stays open meanwhile, because desktops drop an
// inhibition whose connection closes. Where no screensaver service answers (in time), it does
// nothing and says so under tilevista.session. Construction and destruction each wait at most
// a short time-out for the service.
class ScreenSaverInhibitor {
public:
    ScreenSaverInhibitor(const QString& applicationName, const QString& reason);
    ~ScreenSaverInhibitor();
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

    // Whether a service took the inhibition.
    bool Inhibiting() const { return m_cookie.has_value(); }

private:
    std::unique_ptr<BusConnection> m_bus;
    QString m_path;
    std::optional<quint32> m_cookie;
};

}  // namespace platform
