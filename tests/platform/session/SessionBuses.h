#pragma once

#include "DbusDaemon.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

// A test's own session and system buses: two private daemons, with DBUS_SESSION_BUS_ADDRESS
// and DBUS_SYSTEM_BUS_ADDRESS pointing at them and XDG_SESSION_ID unset for the test. Skips the
// test when dbus-daemon is not installed.
class SessionBuses : public ::testing::Test {
protected:
    void SetUp() override;

    QString SessionAddress() const { return m_session->Address(); }
    QString SystemAddress() const { return m_system->Address(); }
    // Stops the system bus's daemon, as when the bus goes away while the program runs.
    void StopSystemBus() { m_system.reset(); }

private:
    std::optional<DbusDaemon> m_session;
    std::optional<DbusDaemon> m_system;
    std::optional<ScopedEnvironment> m_sessionVariable;
    std::optional<ScopedEnvironment> m_systemVariable;
    std::optional<ScopedEnvironment> m_sessionId;
};
