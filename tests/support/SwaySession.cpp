/*
 * Runs a headless sway with one output per entry of Outputs() and waits until its sockets answer.
 * It is then driven through short child processes run with Environment() and bounded by
 * ToolWaitMs: swaymsg for commands and the window tree, grim for screenshots, wtype for keys. A
 * hung or failing tool becomes a false or empty result instead of a stuck test. The pointer uses a
 * long-lived tilevista-test-pointer process, started by the first MovePointer or Click, that
 * answers "ready" once and then "ok" to each command line.
 */
#include "SwaySession.h"

#include "TempProfile.h"
#include "Unprivileged.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QThread>

namespace {

// Bound for sway to create both sockets and answer get_version.
constexpr int StartWaitMs = 10000;
// Bound for each tool run and for each reply of the pointer tool.
constexpr int ToolWaitMs = 10000;
// Pause before wtype's first key and after the pointer tool starts, so the windows can take the
// new device.
constexpr int KeyboardSettleMs = 300;

// Walks the get_tree JSON depth first. output is passed by value, so each subtree carries the name
// of its nearest enclosing output node. Any node with a pid counts as a window; a view below
// HEADLESS-2 gets output "HEADLESS-2".
void CollectViews(const QJsonObject& node, QString output, QList<SwaySession::View>& views) {
    if (node.value(QStringLiteral("type")).toString() == QLatin1String("output"))
        output = node.value(QStringLiteral("name")).toString();
    if (node.contains(QStringLiteral("pid"))) {
        const QJsonObject rect = node.value(QStringLiteral("rect")).toObject();
        // JSON numbers are doubles, so the pid is read as a double. Any nonzero fullscreen_mode
        // counts as full screen.
        views.append(
            {qint64(node.value(QStringLiteral("pid")).toDouble()),
             node.value(QStringLiteral("app_id")).toString(), output,
             QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                   rect.value(QStringLiteral("width")).toInt(),
                   rect.value(QStringLiteral("height")).toInt()),
             node.value(QStringLiteral("fullscreen_mode")).toInt() != 0,
             node.value(QStringLiteral("visible")).toBool()});
    }
    // Both tiled and floating children are visited, so floating windows are listed too.
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray())
            CollectViews(child.toObject(), output, views);
}

}  // namespace

const QList<SwaySession::Output>& SwaySession::Outputs() {
    // Side by side: the second output starts at x 1280, the first's width. The whole layout is
    // 3200x1080.
    static const QList<Output> outputs = {{QStringLiteral("HEADLESS-1"), {0, 0, 1280, 1024}},
                                          {QStringLiteral("HEADLESS-2"), {1280, 0, 1920, 1080}}};
    return outputs;
}

// Returns the first reason found, checked in order: tools, the Qt Wayland plugin, the pointer
// tool's build, an unprivileged user.
QString SwaySession::Unavailable() {
    for (const char* tool : {"sway", "swaymsg", "swaybg", "grim", "wtype"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(tool);
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    if (!QFile::exists(plugins + QStringLiteral("/platforms/libqwayland-generic.so")))
        return QStringLiteral("Qt's Wayland platform is not installed (qt6-wayland)");
    if (!QFile::exists(BuiltProgram(QStringLiteral("tilevista-test-pointer"))))
        return QStringLiteral("tilevista-test-pointer was not built (libwayland-dev is missing)");
    if (!CanRunUnprivileged())
        return QStringLiteral("sway refuses root, and no unprivileged user can be used");
    return {};
}

SwaySession::SwaySession() {
    m_runtime = m_dir.path() + QStringLiteral("/run");
    QDir().mkdir(m_runtime);
    // The runtime folder is made owner-only, as XDG_RUNTIME_DIR requires.
    QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile config(m_dir.path() + QStringLiteral("/sway.config"));
    if (!config.open(QIODevice::WriteOnly)) {
        m_failure = QStringLiteral("cannot write the compositor's configuration");
        return;
    }
    // One line per output, such as "output HEADLESS-2 resolution 1920x1080 position 1280 0".
    for (const Output& output : Outputs())
        config.write(QStringLiteral("output %1 resolution %2x%3 position %4 %5\n")
                         .arg(output.name)
                         .arg(output.rect.width())
                         .arg(output.rect.height())
                         .arg(output.rect.x())
                         .arg(output.rect.y())
                         .toUtf8());
    config.close();
    // Done after the configuration is written, so sway's user can read it and create sockets in
    // the runtime folder.
    HandOverToUnprivileged(m_dir.path());

    // Starts from an empty environment, so only PATH passes through. The headless backend makes as
    // many outputs as Outputs() names, two. It renders in software with pixman and needs no input
    // devices.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    environment.insert(QStringLiteral("HOME"), m_dir.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_HEADLESS_OUTPUTS"), QString::number(Outputs().size()));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    m_sway.setProcessEnvironment(environment);
    // Merged so that the failure message read at the end holds both sway's output and its errors.
    m_sway.setProcessChannelMode(QProcess::MergedChannels);
    StartUnprivileged(m_sway, QStringLiteral("sway"), {QStringLiteral("-c"), config.fileName()});

    // Ready once both its Wayland socket and its command socket are there.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < StartWaitMs && m_sway.state() != QProcess::NotRunning) {
        const QDir runtime(m_runtime);
        // QDir::System is needed because sockets are not regular files. "wayland-?" matches
        // one-character names such as "wayland-1" but not "wayland-1.lock".
        const QStringList display = runtime.entryList({QStringLiteral("wayland-?")}, QDir::System);
        const QStringList ipc =
            runtime.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System);
        if (!display.isEmpty() && !ipc.isEmpty()) {
            m_socket = runtime.filePath(ipc.first());
            m_display = display.first();
            // The sockets can exist before sway answers. Only a successful get_version returns,
            // with m_failure left empty; otherwise the check repeats every 50 ms.
            if (Command({QStringLiteral("-t"), QStringLiteral("get_version")})) return;
        }
        QThread::msleep(50);
    }
    // Reached when the time bound passes or sway exits.
    m_failure = QStringLiteral("sway did not start: ") + QString::fromUtf8(m_sway.readAll());
}

SwaySession::~SwaySession() {
    if (m_pointer.state() != QProcess::NotRunning) {
        // The pointer tool gets end of input first and is killed if it has not finished within
        // five seconds.
        m_pointer.closeWriteChannel();
        if (!m_pointer.waitForFinished(5000)) m_pointer.kill();
    }
    if (m_sway.state() == QProcess::NotRunning) return;
    m_sway.terminate();
    // After kill, the last wait collects the ended process.
    if (!m_sway.waitForFinished(10000)) m_sway.kill();
    m_sway.waitForFinished(5000);
}

QProcessEnvironment SwaySession::Environment(const QProcessEnvironment& profile) const {
    QProcessEnvironment environment = profile;
    environment.remove(QStringLiteral("DISPLAY"));
    // The programs find the session as on a user's desktop: by its type and display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // HOME and XDG_RUNTIME_DIR are the same folders sway itself was given.
    environment.insert(QStringLiteral("HOME"), m_dir.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_display);
    environment.insert(QStringLiteral("SWAYSOCK"), m_socket);
    environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
    return environment;
}

void SwaySession::Start(QProcess& process, const QString& program, const QStringList& arguments,
                        const QProcessEnvironment& environment) const {
    process.setProcessEnvironment(environment);
    StartUnprivileged(process, program, arguments);
}

std::optional<QByteArray> SwaySession::ToolOutput(const QString& program,
                                                  const QStringList& arguments) const {
    QProcess tool;
    // Runs as the test's own user, unlike Start, with the session placed into the system
    // environment.
    tool.setProcessEnvironment(Environment(QProcessEnvironment::systemEnvironment()));
    tool.start(program, arguments);
    // Fails on timeout, a crash or a nonzero exit code. kill ends a tool that timed out. Only
    // standard output is returned.
    if (!tool.waitForFinished(ToolWaitMs) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        tool.kill();
        return std::nullopt;
    }
    return tool.readAllStandardOutput();
}

QList<SwaySession::View> SwaySession::Views() const {
    QList<View> views;
    const auto tree =
        ToolOutput(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")});
    // A failed swaymsg, or JSON that does not parse into an object, gives an empty list.
    if (tree) CollectViews(QJsonDocument::fromJson(*tree).object(), {}, views);
    return views;
}

std::optional<QImage> SwaySession::Screenshot(const QString& output) const {
    const auto png =
        ToolOutput(QStringLiteral("grim"), {QStringLiteral("-o"), output, QStringLiteral("-")});
    if (!png) return std::nullopt;
    QImage image = QImage::fromData(*png, "PNG");
    if (image.isNull()) return std::nullopt;
    return image;
}

bool SwaySession::Command(const QStringList& arguments) const {
    // The output is discarded; only the tool's success counts.
    return ToolOutput(QStringLiteral("swaymsg"), arguments).has_value();
}

bool SwaySession::Type(const QStringList& arguments) const {
    // The window is given a keyboard only once wtype's virtual keyboard is there: a pause before
    // the first key lets it take the keyboard first.
    return ToolOutput(
               QStringLiteral("wtype"),
               QStringList{QStringLiteral("-s"), QString::number(KeyboardSettleMs)} + arguments)
        .has_value();
}

bool SwaySession::MovePointer(QPoint to) {
    return Pointer({QStringLiteral("move %1 %2").arg(to.x()).arg(to.y())});
}

bool SwaySession::Click(const QString& button) {
    return Pointer({QStringLiteral("press ") + button, QStringLiteral("release ") + button});
}

bool SwaySession::Pointer(const QStringList& commands) {
    if (m_pointer.state() == QProcess::NotRunning) {
        QRect layout;
        // The union of the output rectangles is 0,0 3200x1080. Its size is passed to the tool, so
        // pointer coordinates span the whole layout.
        for (const Output& output : Outputs()) layout |= output.rect;
        m_pointer.setProcessEnvironment(Environment(QProcessEnvironment::systemEnvironment()));
        m_pointer.start(BuiltProgram(QStringLiteral("tilevista-test-pointer")),
                        {QString::number(layout.width()), QString::number(layout.height())});
        if (PointerLine() != "ready") return false;
        // As with the keyboard: the windows take the new pointer before it moves.
        QThread::msleep(KeyboardSettleMs);
    }
    // Stops at the first command not answered "ok"; the rest are not sent.
    for (const QString& command : commands) {
        m_pointer.write(command.toUtf8() + '\n');
        if (PointerLine() != "ok") return false;
    }
    return true;
}

QByteArray SwaySession::PointerLine() {
    QElapsedTimer waited;
    waited.start();
    // Waits in 100 ms steps for a full line, until ToolWaitMs passes or the tool exits.
    while (!m_pointer.canReadLine() && waited.elapsed() < ToolWaitMs &&
           m_pointer.state() != QProcess::NotRunning)
        m_pointer.waitForReadyRead(100);
    // trimmed drops the newline, so callers compare with "ok" and "ready" directly.
    return m_pointer.canReadLine() ? m_pointer.readLine().trimmed() : QByteArray();
}
