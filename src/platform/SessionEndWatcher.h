#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Hears the session on the main thread. SIGTERM and SIGINT (from a terminal) end the program
// through its ordinary exit path. The session manager's request to commit data comes at
// checkpoints and at a logout the user may still cancel, so it only saves; when the session
// really ends, the session manager's "die" reaches Qt, which quits the application's event loop
// (closing its windows first), and the program leaves through the same exit path. One per
// process.
class SessionEndWatcher : public QObject {
    Q_OBJECT
public:
    explicit SessionEndWatcher(QObject* parent = nullptr);
    ~SessionEndWatcher() override;

signals:
    void endRequested();
    void saveRequested();

private:
    QSocketNotifier* m_notifier = nullptr;
};

}  // namespace platform
