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

private:
    QProcess m_server;
    QString m_display;
};
