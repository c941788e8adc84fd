#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

class FakeBusService;

// The desktop's screensaver service (org.freedesktop.ScreenSaver) on a test's own session bus,
// at one object path: GetActive answers what the test set, Inhibit hands out cookies (from
// 7001 on, so that a cookie of 0 or 1 shows up as wrong) and every call is recorded. Silent, it
// takes every call and never answers.
class FakeScreenSaver {
public:
    explicit FakeScreenSaver(const QString& busAddress,
                             const QString& path = QStringLiteral("/org/freedesktop/ScreenSaver"));
    ~FakeScreenSaver();

    bool Registered() const;
    void SetActive(bool active);
    void SetSilent(bool silent);
    // The calls taken, in order: "GetActive", "Inhibit(NAME, REASON) = COOKIE",
    // "UnInhibit(COOKIE)".
    QStringList Calls() const;
    // The unique bus names that the Inhibit calls came from, in order.
    QStringList Senders() const;

    struct State {
        mutable QMutex mutex;
        bool active = false;
        bool silent = false;
        quint32 nextCookie = 7001;
        QStringList calls;
        QStringList senders;
    };

private:
    State m_state;
    std::unique_ptr<FakeBusService> m_service;
};
