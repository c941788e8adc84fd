#include "FakeLogind.h"
#include "FakeScreenSaver.h"
#include "RowName.h"
#include "ScopedEnvironment.h"
#include "SessionBuses.h"
#include "TempProfile.h"
#include "session/SessionLockState.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platform::SessionLockState;

namespace {

// Far below the 25 s a D-Bus call waits by default, far above the time-outs of one query.
constexpr int QueryBoundMs = 3000;

enum class Service { Absent, Off, On, Silent };

struct LockCase {
    const char* name;
    Service logind;                   // On: the session is locked
    Service screenSaver;              // On: the screensaver runs
    const char* sessionId = nullptr;  // XDG_SESSION_ID
    const char* screenSaverPath = "/org/freedesktop/ScreenSaver";
    bool locked = false;
    bool screenSaverRunning = false;
};

// The fake logind knows the caller's session "c1" (what "auto" stands for) and another one,
// "c2", that the rows name through XDG_SESSION_ID.
const LockCase LockCases[] = {
    {"nothing on the buses", Service::Absent, Service::Absent},
    {"both answer no", Service::Off, Service::Off},
    {"the screensaver runs", Service::Off, Service::On, nullptr, "/org/freedesktop/ScreenSaver",
     false, true},
    {"the session is locked", Service::On, Service::Off, nullptr, "/org/freedesktop/ScreenSaver",
     true, false},
    {"locked with the screensaver running", Service::On, Service::On, nullptr,
     "/org/freedesktop/ScreenSaver", true, true},
    {"locked, logind alone on the buses", Service::On, Service::Absent, nullptr,
     "/org/freedesktop/ScreenSaver", true, false},
    {"the screensaver runs, alone on the buses", Service::Absent, Service::On, nullptr,
     "/org/freedesktop/ScreenSaver", false, true},
    {"the screensaver served at the older path", Service::Off, Service::On, nullptr, "/ScreenSaver",
     false, true},
    {"XDG_SESSION_ID names the locked session", Service::On, Service::Off, "c2",
     "/org/freedesktop/ScreenSaver", true, false},
    {"XDG_SESSION_ID names a session logind does not know", Service::On, Service::Off, "unknown",
     "/org/freedesktop/ScreenSaver", true, false},
    {"logind never answers", Service::Silent, Service::On, nullptr, "/org/freedesktop/ScreenSaver",
     false, true},
    {"logind never answers the session's name", Service::Silent, Service::Off, "c2"},
    {"the screensaver never answers", Service::On, Service::Silent, nullptr,
     "/org/freedesktop/ScreenSaver", true, false},
    {"neither ever answers", Service::Silent, Service::Silent},
};

void PrintTo(const LockCase& row, std::ostream* out) {
    *out << row.name;
}

class SessionLockStateTest : public SessionBuses, public ::testing::WithParamInterface<LockCase> {};

}  // namespace

// Each row sets which services are on the buses and what they answer; "On" in the lock column
// locks the session that the row's XDG_SESSION_ID or logind's "auto" leads to, while the other
// session stays unlocked, so that asking the wrong session shows. A service that never answers
// counts as unlocked and not running, and the query still ends within the time-outs.
TEST_P(SessionLockStateTest, AnswersWhatTheServicesSay) {
    const LockCase& c = GetParam();
    std::optional<ScopedEnvironment> sessionId;
    if (c.sessionId) sessionId.emplace("XDG_SESSION_ID", QByteArray(c.sessionId));

    std::unique_ptr<FakeLogind> logind;
    if (c.logind != Service::Absent) {
        logind = std::make_unique<FakeLogind>(SystemAddress(), QStringList{"c1", "c2"}, "c1");
        ASSERT_TRUE(logind->Registered());
        const bool namesC2 = c.sessionId && QByteArray(c.sessionId) == "c2";
        logind->SetLockedHint(namesC2 ? "c2" : "c1", c.logind == Service::On);
        logind->SetLockedHint(namesC2 ? "c1" : "c2", c.logind != Service::On);
        logind->SetSilent(c.logind == Service::Silent);
    }
    std::unique_ptr<FakeScreenSaver> screenSaver;
    if (c.screenSaver != Service::Absent) {
        screenSaver = std::make_unique<FakeScreenSaver>(SessionAddress(), c.screenSaverPath);
        ASSERT_TRUE(screenSaver->Registered());
        screenSaver->SetActive(c.screenSaver == Service::On);
        screenSaver->SetSilent(c.screenSaver == Service::Silent);
    }

    QElapsedTimer took;
    took.start();
    const SessionLockState state = SessionLockState::Query();
    EXPECT_LT(took.elapsed(), QueryBoundMs);
    EXPECT_EQ(state.locked, c.locked);
    EXPECT_EQ(state.screenSaverRunning, c.screenSaverRunning);
    EXPECT_EQ(state.LockedOrSaving(), c.locked || c.screenSaverRunning);
}

INSTANTIATE_TEST_SUITE_P(Rows, SessionLockStateTest, ::testing::ValuesIn(LockCases), RowName());

using SessionLockFollows = SessionBuses;

// The replay check asks every second until the session comes back: each query asks afresh,
// and a bus that went away in between counts as unlocked.
TEST_F(SessionLockFollows, TheSessionFromQueryToQuery) {
    FakeLogind logind(SystemAddress(), {"c1"}, "c1");
    ASSERT_TRUE(logind.Registered());
    logind.SetLockedHint("c1", true);
    EXPECT_EQ(SessionLockState::Query().Describe(), "locked");
    logind.SetLockedHint("c1", false);
    EXPECT_EQ(SessionLockState::Query().Describe(), "unlocked");
    logind.SetLockedHint("c1", true);
    EXPECT_EQ(SessionLockState::Query().Describe(), "locked");
    StopSystemBus();
    EXPECT_EQ(SessionLockState::Query().Describe(), "unlocked");
}

// Without DBUS_SESSION_BUS_ADDRESS the session bus is the user's bus socket in XDG_RUNTIME_DIR.
TEST(SessionLockState, FindsTheSessionBusInTheRuntimeFolder) {
    if (!DbusDaemon::Installed()) GTEST_SKIP() << "dbus-daemon is not installed";
    TempProfile profile;
    DbusDaemon session(profile.RuntimeDir() + QStringLiteral("/bus"));
    ASSERT_FALSE(session.Address().isEmpty());
    ScopedEnvironment noAddress("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    ScopedEnvironment noSystemBus("DBUS_SYSTEM_BUS_ADDRESS",
                                  "unix:path=" + profile.Root().toUtf8() + "/no-system-bus");
    FakeScreenSaver screenSaver(session.Address());
    ASSERT_TRUE(screenSaver.Registered());
    screenSaver.SetActive(true);
    EXPECT_EQ(SessionLockState::Query().Describe(), "screensaver running");
}

// No bus at all: neither address set, no socket in the runtime folder, no system socket.
TEST(SessionLockState, WithoutBusesIsUnlocked) {
    TempProfile profile;
    ScopedEnvironment noSession("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    ScopedEnvironment noSystemBus("DBUS_SYSTEM_BUS_ADDRESS",
                                  "unix:path=" + profile.Root().toUtf8() + "/no-system-bus");
    const SessionLockState state = SessionLockState::Query();
    EXPECT_FALSE(state.LockedOrSaving());
    EXPECT_EQ(state.Describe(), "unlocked");
}
