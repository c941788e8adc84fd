#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Turns the ways a desktop session ends a program (SIGTERM, SIGINT from a terminal, the session
// manager's quit request) into one signal on the main thread, so that the program leaves
// through its ordinary exit path. One per process.
class SessionEndWatcher : public QObject {
    Q_OBJECT
public:
    explicit SessionEndWatcher(QObject* parent = nullptr);
    ~SessionEndWatcher() override;

signals:
    void endRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace platform
