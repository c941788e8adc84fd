/*
 * Runs Xvfb as a child process and learns its display number from the -displayfd output. It then
 * runs X clients such as xrandr and xwininfo with DISPLAY set to that number. StartWithMonitors
 * builds a server, then sets up the RandR monitors one xrandr call at a time, and drops the whole
 * server if any call fails. Every client run goes through ClientOutput; RunClient and
 * WindowsInView build on it. The destructor asks Xvfb to stop and kills it if it is still running
 * after five seconds.
 */
#include "XvfbServer.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {
constexpr int StartWaitMs = 10000;
constexpr int ClientWaitMs = 10000;
}  // namespace

bool XvfbServer::Installed() {
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

std::unique_ptr<XvfbServer> XvfbServer::StartWithMonitors(QSize screen,
                                                          const QList<Monitor>& monitors) {
    auto server = std::make_unique<XvfbServer>(screen);
    // An empty display means Xvfb never reported its number, so the object is discarded.
    if (server->Display().isEmpty()) return nullptr;
    // Converts pixels to millimetres at about 96 dpi, for example 1920 × 254 / 960 = 508 mm.
    const auto millimetres = [](int pixels) { return pixels * 254 / 960; };
    bool first = true;
    for (const Monitor& m : monitors) {
        // The first monitor takes the screen's output; the others stand on none.
        const QString geometry = QStringLiteral("%1/%2x%3/%4+%5+%6")
                                     .arg(m.rect.width())
                                     .arg(millimetres(m.rect.width()))
                                     .arg(m.rect.height())
                                     .arg(millimetres(m.rect.height()))
                                     .arg(m.rect.x())
                                     .arg(m.rect.y());
        // A leading * is how xrandr marks the primary monitor.
        const QString name = m.primary ? QLatin1Char('*') + m.name : m.name;
        if (!server->RunClient(QStringLiteral("xrandr"),
                               {QStringLiteral("--setmonitor"), name, geometry,
                                first ? QStringLiteral("screen") : QStringLiteral("none")}))
            return nullptr;
        first = false;
    }
    return server;
}

std::unique_ptr<XvfbServer> XvfbServer::StartLeftOfPrimary(QSize screen) {
    return StartWithMonitors(screen, {{QStringLiteral("LEFT"), LeftOfPrimary::Left, false},
                                      {QStringLiteral("RIGHT"), LeftOfPrimary::Primary, true}});
}

XvfbServer::XvfbServer(QSize screen) {
    // -displayfd: Xvfb takes a free display number and writes it there once it accepts clients.
    m_server.start(
        QStringLiteral("Xvfb"),
        {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
         QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
         QStringLiteral("-noreset")});
    QElapsedTimer waited;
    waited.start();
    QByteArray said;
    // Stops at the first newline, after ten seconds, or when Xvfb exits. The 100 ms waits keep the
    // loop from spinning.
    while (!said.contains('\n') && waited.elapsed() < StartWaitMs &&
           m_server.state() != QProcess::NotRunning) {
        m_server.waitForReadyRead(100);
        said += m_server.readAllStandardOutput();
    }
    const QByteArray number = said.trimmed();
    // The number is used only after a full line has arrived, so "99\n" gives ":99" and a partial
    // "9" gives nothing.
    if (said.contains('\n') && !number.isEmpty())
        m_display = QLatin1Char(':') + QString::fromLatin1(number);
}

XvfbServer::~XvfbServer() {
    if (m_server.state() == QProcess::NotRunning) return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
}

bool XvfbServer::RunClient(const QString& program, const QStringList& arguments) {
    return ClientOutput(program, arguments).has_value();
}

std::optional<QByteArray> XvfbServer::ClientOutput(const QString& program,
                                                   const QStringList& arguments) {
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    client.setProcessEnvironment(environment);
    client.start(program, arguments);
    // A timeout, a crash and a nonzero exit all give nullopt, so callers cannot tell them apart.
    if (!client.waitForFinished(ClientWaitMs) || client.exitStatus() != QProcess::NormalExit ||
        client.exitCode() != 0)
        return std::nullopt;
    return client.readAllStandardOutput();
}

QList<QRect> XvfbServer::WindowsInView(const QString& name) {
    QList<QRect> windows;
    const auto tree = ClientOutput(QStringLiteral("xwininfo"),
                                   {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree) return windows;
    // 0x20000d "NAME": ("class" "Class")  1920x1080+0+0  +0+0, the last place the absolute one.
    const QRegularExpression line(
        QStringLiteral(
            R"((0x[0-9a-f]+) "%1": \(.*\)\s+(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+\+(-?\d+)\+(-?\d+))")
            .arg(QRegularExpression::escape(name)));
    for (const QString& text : QString::fromUtf8(*tree).split(QLatin1Char('\n'))) {
        const auto match = line.match(text);
        if (!match.hasMatch()) continue;
        const auto state =
            ClientOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), match.captured(1)});
        // Each matching line costs one more xwininfo run. A window that is not viewable, or a
        // query that fails, is left out.
        if (!state || !state->contains("Map State: IsViewable")) continue;
        windows << QRect(match.captured(4).toInt(), match.captured(5).toInt(),
                         match.captured(2).toInt(), match.captured(3).toInt());
    }
    // Sorting by left edge puts the window on the LEFT monitor before the one on RIGHT.
    std::sort(windows.begin(), windows.end(),
              [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
    return windows;
}
