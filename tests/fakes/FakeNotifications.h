#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class FakeBusService;

// The desktop's notification service (org.freedesktop.Notifications) on a test's own session
// bus: Notify answers a new id and is recorded as "APP | SUMMARY | BODY".
class FakeNotifications {
public:
    explicit FakeNotifications(const QString& busAddress);
    ~FakeNotifications();

    bool Registered() const;
    QStringList Notifications() const;

    struct State {
        mutable QMutex mutex;
        quint32 nextId = 1;
        QStringList notifications;
    };

private:
    State m_state;
    std::unique_ptr<FakeBusService> m_service;
};
