#pragma once

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class FakeBusService;

// logind (org.freedesktop.login1) on a test's own system bus, as far as the lock state goes:
// the Manager's GetSession finds the sessions named, each an object under
// /org/freedesktop/login1/session/ with the property LockedHint (false at start), and the
// session "auto" stands for the caller's session. Silent, it takes every call and never
// answers.
class FakeLogind {
public:
    FakeLogind(const QString& busAddress, const QStringList& sessions,
               const QString& callerSession);
    ~FakeLogind();

    bool Registered() const;
    void SetLockedHint(const QString& session, bool locked);
    void SetSilent(bool silent);

    struct State {
        mutable QMutex mutex;
        QMap<QString, bool> lockedHints;
        QString callerSession;
        bool silent = false;
    };

private:
    State m_state;
    std::unique_ptr<FakeBusService> m_service;
};
