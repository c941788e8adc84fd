#include "FakeScreenSaver.h"
#include "RowName.h"
#include "ScopedEnvironment.h"
#include "SessionBuses.h"
#include "TempProfile.h"
#include "session/ScreenSaverInhibitor.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using platform::ScreenSaverInhibitor;

namespace {

// Far below the 25 s a D-Bus call waits by default, far above the inhibitor's time-out.
constexpr int InhibitBoundMs = 3000;

const QString AppName = QStringLiteral("Tilevista");
const QString Reason = QStringLiteral("Showing photos");

struct InhibitCase {
    const char* name;
    const char* path;  // where the fake serves; none: no screensaver on the bus
    bool silent;
    bool inhibiting;
    QStringList callsWhileAlive;
    QStringList callsAtTheEnd;
};

const InhibitCase InhibitCases[] = {
    {"a screensaver at the usual path",
     "/org/freedesktop/ScreenSaver",
     false,
     true,
     {"Inhibit(Tilevista, Showing photos) = 7001"},
     {"Inhibit(Tilevista, Showing photos) = 7001", "UnInhibit(7001)"}},
    {"a screensaver at the older path",
     "/ScreenSaver",
     false,
     true,
     {"Inhibit(Tilevista, Showing photos) = 7001"},
     {"Inhibit(Tilevista, Showing photos) = 7001", "UnInhibit(7001)"}},
    {"a screensaver that never answers", "/org/freedesktop/ScreenSaver", true, false, {}, {}},
    {"no screensaver on the bus", nullptr, false, false, {}, {}},
};

void PrintTo(const InhibitCase& row, std::ostream* out) {
    *out << row.name;
}

class ScreenSaverInhibitorTest : public SessionBuses,
                                 public ::testing::WithParamInterface<InhibitCase> {};

}  // namespace

// The inhibition lasts exactly as long as the object: Inhibit with the application's name and
// reason at the start, UnInhibit with the cookie it got at the end. Where no service takes it,
// the object does nothing, says so, and neither hangs nor fails at its end.
TEST_P(ScreenSaverInhibitorTest, InhibitsWhileItLives) {
    const InhibitCase& c = GetParam();
    std::unique_ptr<FakeScreenSaver> screenSaver;
    if (c.path) {
        screenSaver = std::make_unique<FakeScreenSaver>(SessionAddress(), c.path);
        ASSERT_TRUE(screenSaver->Registered());
        screenSaver->SetSilent(c.silent);
    }
    const auto calls = [&] { return screenSaver ? screenSaver->Calls() : QStringList(); };
    QElapsedTimer took;
    took.start();
    {
        ScreenSaverInhibitor inhibitor(AppName, Reason);
        EXPECT_EQ(inhibitor.Inhibiting(), c.inhibiting);
        EXPECT_EQ(calls(), c.callsWhileAlive);
    }
    EXPECT_LT(took.elapsed(), InhibitBoundMs);
    EXPECT_EQ(calls(), c.callsAtTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Rows, ScreenSaverInhibitorTest, ::testing::ValuesIn(InhibitCases),
                         RowName());

using ScreenSaverInhibitors = SessionBuses;

// Desktops drop an inhibition when the connection that asked for it closes, so each inhibitor
// keeps its own connection open while it lives, and gives back its own cookie.
TEST_F(ScreenSaverInhibitors, KeepTheirConnectionAndCookie) {
    FakeScreenSaver screenSaver(SessionAddress());
    ASSERT_TRUE(screenSaver.Registered());
    QDBusConnection observer = QDBusConnection::connectToBus(SessionAddress(), "observer");
    ASSERT_TRUE(observer.isConnected());
    QString firstSender;
    {
        ScreenSaverInhibitor first(AppName, Reason);
        {
            ScreenSaverInhibitor second(AppName, QStringLiteral("Another reason"));
            firstSender = screenSaver.Senders().value(0);
            ASSERT_EQ(screenSaver.Senders().size(), 2);
            EXPECT_NE(screenSaver.Senders().value(1), firstSender);
            EXPECT_TRUE(observer.interface()->isServiceRegistered(firstSender).value());
        }
        EXPECT_TRUE(observer.interface()->isServiceRegistered(firstSender).value());
    }
    // The daemon sees a closed connection on its own time.
    QDeadlineTimer gone(5000);
    while (observer.interface()->isServiceRegistered(firstSender).value() && !gone.hasExpired())
        QThread::msleep(10);
    EXPECT_FALSE(observer.interface()->isServiceRegistered(firstSender).value());
    EXPECT_EQ(screenSaver.Calls(), QStringList({"Inhibit(Tilevista, Showing photos) = 7001",
                                                "Inhibit(Tilevista, Another reason) = 7002",
                                                "UnInhibit(7002)", "UnInhibit(7001)"}));
    observer = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus("observer");
}

// No session bus at all: the inhibitor does nothing and ends quietly.
TEST(ScreenSaverInhibitor, WithoutASessionBusDoesNothing) {
    TempProfile profile;
    ScopedEnvironment noSession("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    ScreenSaverInhibitor inhibitor(AppName, Reason);
    EXPECT_FALSE(inhibitor.Inhibiting());
}
