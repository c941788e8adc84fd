/*
 * Starts a private session daemon and a private system daemon for each test, then points the bus
 * address variables at them for the test's length.
 */
#include "SessionBuses.h"

void SessionBuses::SetUp() {
    if (!DbusDaemon::Installed())
        GTEST_SKIP() << "dbus-daemon is not installed (Debian package dbus-daemon)";
    m_session.emplace();
    m_system.emplace();
    ASSERT_FALSE(m_session->Address().isEmpty()) << "the session bus daemon did not start";
    ASSERT_FALSE(m_system->Address().isEmpty()) << "the system bus daemon did not start";
    // Set only after both addresses are checked, so a daemon that fails to start leaves the
    // environment untouched.
    m_sessionVariable.emplace("DBUS_SESSION_BUS_ADDRESS", m_session->Address().toUtf8());
    m_systemVariable.emplace("DBUS_SYSTEM_BUS_ADDRESS", m_system->Address().toUtf8());
    m_sessionId.emplace("XDG_SESSION_ID", std::nullopt);
}
