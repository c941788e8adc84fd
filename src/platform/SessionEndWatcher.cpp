/*
 * Turns SIGTERM and SIGINT into endRequested on the main thread: the handler only writes a byte
 * into a socket pair, and a socket notifier reads it there and emits the signal. A session save
 * request from a QGuiApplication is passed on as saveRequested.
 */
#include "SessionEndWatcher.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

namespace platform {

namespace {

// Global, since the signal handler can reach no object.
int signalPipe[2] = {-1, -1};

void OnSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

SessionEndWatcher::SessionEndWatcher(QObject* parent) : QObject(parent) {
    // Without the socket pair no handlers are installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        m_notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, [this] {
            char byte;
            // One byte is taken for each activation.
            [[maybe_unused]] const auto got = ::read(signalPipe[0], &byte, 1);
            emit endRequested();
        });
        struct sigaction action = {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        // System calls interrupted by the signal resume instead of failing.
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &SessionEndWatcher::saveRequested);
}

SessionEndWatcher::~SessionEndWatcher() {
    // Defaults are restored before the descriptors close, so a late signal never writes to a
    // closed descriptor.
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    delete m_notifier;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

}  // namespace platform
