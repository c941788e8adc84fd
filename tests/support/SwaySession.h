#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

#include <optional>

// A Wayland session for one test: a headless sway with two outputs side by side, "HEADLESS-1"
// (1280×1024 at 0,0) and "HEADLESS-2" (1920×1080 at 1280,0), no input devices and software
// rendering. sway refuses to run as root, so when the tests run as root it runs, with the
// programs the test starts in it, as the unprivileged user of Unprivileged.h. Stopped when the
// object ends.
class SwaySession {
public:
    struct Output {
        QString name;
        QRect rect;
    };
    // A window of the session's tree.
    struct View {
        qint64 pid = 0;
        QString appId;
        QString output;
        QRect rect;
        bool fullScreen = false;
        bool visible = false;
    };

    static const QList<Output>& Outputs();
    // Why no session can be started here (a missing tool, no unprivileged user); empty when one
    // can.
    static QString Unavailable();

    SwaySession();
    ~SwaySession();
    SwaySession(const SwaySession&) = delete;
    SwaySession& operator=(const SwaySession&) = delete;

    // Empty when the compositor runs; else what went wrong.
    const QString& Failure() const { return m_failure; }
    // The profile's environment placed in the session: the Wayland display, the compositor's
    // runtime folder and socket, the session type and desktop; no X, and no Qt platform named.
    QProcessEnvironment Environment(const QProcessEnvironment& profile) const;
    // Starts a program in the session as the session's user; the profile's folders must have
    // been handed over to that user (HandOverToUnprivileged).
    void Start(QProcess& process, const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment) const;

    // The windows of the tree, those of every workspace.
    QList<View> Views() const;
    // What the output shows now; none when the screenshot failed.
    std::optional<QImage> Screenshot(const QString& output) const;
    // A sway command (swaymsg ARGUMENTS); true when sway accepted it.
    bool Command(const QStringList& arguments) const;
    // Keys typed on the focused window (wtype ARGUMENTS).
    bool Type(const QStringList& arguments) const;
    // The session's pointer (the compositor has no input devices: a virtual one, made at the
    // first use): moved to a point of the layout, or a button ("left", "right") pressed and
    // released where it is. True once the compositor has taken it.
    bool MovePointer(QPoint to);
    bool Click(const QString& button);

private:
    // Sends the commands to the pointer tool, started first when needed; true when each was
    // answered "ok".
    bool Pointer(const QStringList& commands);
    // The next line the pointer tool answers; empty when none came in time.
    QByteArray PointerLine();
    std::optional<QByteArray> ToolOutput(const QString& program,
                                         const QStringList& arguments) const;

    QTemporaryDir m_dir;
    QProcess m_sway;
    QProcess m_pointer;  // tilevista-test-pointer, while it is used
    QString m_runtime;
    QString m_display;  // the name of the Wayland socket in the runtime folder
    QString m_socket;   // sway's command socket
    QString m_failure;
};
