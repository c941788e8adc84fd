#pragma once

#include <QList>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A private X server for one test: Xvfb with one screen of the given size on a display number
// it picks itself, with -noreset so that what a client leaves behind (monitors, a kept root
// pixmap) stays when the client disconnects. Stopped when the object ends.
// The monitors the X tests use: a 1280×1024 monitor left of the 1920×1080 primary, on a screen of
// 3200×1080.
namespace LeftOfPrimary {
inline constexpr QSize Screen{3200, 1080};
inline constexpr QRect Left{0, 0, 1280, 1024};
inline constexpr QRect Primary{1280, 0, 1920, 1080};
}  // namespace LeftOfPrimary

class XvfbServer {
public:
    struct Monitor {
        QString name;
        QRect rect;
        bool primary = false;
    };

    static bool Installed();
    // A server of the screen size whose RandR monitors are these (set through xrandr at about
    // 96 dpi); null when it did not start or refused a monitor.
    static std::unique_ptr<XvfbServer> StartWithMonitors(QSize screen,
                                                         const QList<Monitor>& monitors);
    // LeftOfPrimary's monitors "LEFT" and "RIGHT", on a screen of the given size (larger for a
    // monitor to come).
    static std::unique_ptr<XvfbServer> StartLeftOfPrimary(QSize screen = LeftOfPrimary::Screen);

    explicit XvfbServer(QSize screen);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"; empty when the server did not start.
    const QString& Display() const { return m_display; }
    // Runs an X client (xrandr...) against the server; true when it exits with status 0.
    bool RunClient(const QString& program, const QStringList& arguments);
    // The standard output of an X client that exited with status 0; none otherwise.
    std::optional<QByteArray> ClientOutput(const QString& program, const QStringList& arguments);
    // Where the windows of that name that are in view (mapped, and their parents too) stand on
    // the screen, from left to right, read with xwininfo.
    QList<QRect> WindowsInView(const QString& name);

private:
    QProcess m_server;
    QString m_display;
};
