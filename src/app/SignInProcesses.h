#pragma once

#include "SignInPages.h"

#include <QObject>
#include <QString>

#include <map>

class QProcess;

// The sign-in windows of the running instance, each a process of the program of its own
// ("--sign-in-window SERVICE"), so that the browser engine never runs in the instance and ends
// with the window. One window per service at a time. Main thread only.
class SignInProcesses : public QObject {
    Q_OBJECT
public:
    explicit SignInProcesses(QObject* parent = nullptr);
    // Ends the windows still open, each waited for a short while.
    ~SignInProcesses() override;

    // Starts the service's window, unless one is open already.
    void Open(SignInService service);
    // Whether the service's window is open.
    bool IsOpen(SignInService service) const;

signals:
    // An account the window wrote, told as it was written.
    void accountAdded(SignInService service, const QString& accountId);

private:
    void ReadAnswers(SignInService service);

    std::map<SignInService, QProcess*> m_windows;
};
