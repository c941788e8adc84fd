/*
 * Checks the command line's three layers: picking a run mode and switch from the arguments,
 * packing an argument list into a NUL-separated buffer and reading it back, and the running
 * instance walking a forwarded buffer. The walk is checked through callbacks that each append a
 * label, so both the actions taken and their order are compared, along with the answer it returns
 * for a valid or refused message.
 */
#include "CommandLineForwarding.h"
#include "ForwardedCommandLine.h"
#include "QtPrinters.h"
#include "RunMode.h"

#include <gtest/gtest.h>

TEST(RunMode, TheFirstTwoCharactersOfTheFirstArgumentPickTheMode) {
    // Only the first argument counts: "/L" followed by "/C" stays Normal, and "/p" picks the
    // screensaver like "/s".
    const std::vector<std::pair<QStringList, RunMode>> cases = {
        {{}, RunMode::Normal},
        {{"/L"}, RunMode::Normal},
        {{"/x"}, RunMode::Normal},
        {{"hello"}, RunMode::Normal},
        {{"/S"}, RunMode::ScreenSaver},
        {{"/s:1234"}, RunMode::ScreenSaver},
        {{"/p"}, RunMode::ScreenSaver},
        {{"/c:4711"}, RunMode::Configure},
        {{"/Configure"}, RunMode::Configure},
        {{"/L", "/C"}, RunMode::Normal},
    };
    for (const auto& [arguments, mode] : cases)
        EXPECT_EQ(RunModeOf(arguments), mode) << arguments.join(' ').toStdString();
    // The switch keeps the slash and one upper-case letter and drops what follows the colon.
    EXPECT_EQ(SwitchOf("/c:1234"), "/C");
    EXPECT_EQ(FirstSwitch({}), QString());
}

TEST(CommandLineForwarding, TheBufferHoldsEachArgumentWithANulAndOneMoreAtTheEnd) {
    const QByteArray buffer = BuildForwardBuffer({"/c:1", "\u00e9"});
    // ("/c:1" + NUL) + ("é" + NUL) + NUL = 8 UTF-16 units
    EXPECT_EQ(buffer, QByteArray("/\0c\0:\0"
                                 "1\0\0\0\xe9\0\0\0\0\0",
                                 16));
    // An empty list is only the ending empty string: one NUL unit of two bytes.
    EXPECT_EQ(BuildForwardBuffer({}), QByteArray(2, '\0'));
    // Every list, with spaces and characters beyond Latin-1, comes back unchanged.
    const std::vector<QStringList> lists = {{}, {"/L"}, {"/P", "/C"}, {"a b", "\u65e5\u672c", "x"}};
    for (const QStringList& list : lists)
        EXPECT_EQ(ParseForwardBuffer(BuildForwardBuffer(list)), list);
}

TEST(CommandLineForwarding, MalformedBuffersAreRefused) {
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"odd length", QByteArray("/\0L\0\0\0\0", 7)},
        {"no terminator at all", QByteArray("/\0L\0", 4)},
        {"argument without the ending empty string", QByteArray("/\0L\0\0\0", 6)},
        {"half a character", QByteArray("\0", 1)},
    };
    for (const auto& [what, buffer] : cases)
        EXPECT_FALSE(ParseForwardBuffer(buffer).has_value()) << what;
    // What follows the ending empty string is not part of the list.
    EXPECT_EQ(ParseForwardBuffer(QByteArray("/\0L\0\0\0\0\0x\0", 10)), QStringList{"/L"});
}

// The receiver: what a forwarded list makes the running instance do, recorded in order.
TEST(ForwardedCommandLine, TheWalkActsOnTheListAndTheAnswerSaysWhetherItWasOne) {
    // Each case gives the message's magic and buffer, the expected answer, and the labels of the
    // actions expected in order.
    struct Case {
        const char* what;
        quint32 magic;
        QByteArray buffer;
        quint32 answer;
        QStringList actions;
    };
    const auto list = [](const QStringList& arguments) { return BuildForwardBuffer(arguments); };
    // Each /C runs the settings and then the tray action, one pair per /C.
    const QStringList roundTrip = {"settings", "tray"};
    const std::vector<Case> cases = {
        {"no arguments shows the live desktop", ForwardingMagic, list({}), 1, {"show"}},
        {"/L does nothing", ForwardingMagic, list({"/L"}), 1, {}},
        {"an unknown switch does nothing", ForwardingMagic, list({"/x", "more"}), 1, {}},
        {"/c with a window number runs the settings round trip", ForwardingMagic, list({"/c:1234"}),
         1, roundTrip},
        {"every /C runs one", ForwardingMagic, list({"/C", "/L", "/configure"}), 1,
         roundTrip + roundTrip},
        {"/P first stops everything", ForwardingMagic, list({"/P"}), 1, {}},
        {"/P before /C runs nothing", ForwardingMagic, list({"/p:99", "/C"}), 1, {}},
        {"/P after /C stops the rest", ForwardingMagic, list({"/C", "/P", "/C"}), 1, roundTrip},
        {"the tray's actions by name, in any letter case",
         ForwardingMagic,
         list({"--next", "--CLEAR", "--live"}),
         1,
         {"next", "clear", "show"}},
        {"--quit ends the walk",
         ForwardingMagic,
         list({"--next", "--quit", "--next"}),
         1,
         {"next", "quit"}},
        {"a tray action's name must stand alone",
         ForwardingMagic,
         list({"--nextx", "-next"}),
         1,
         {}},
        {"--add-account takes the next item as the service",
         ForwardingMagic,
         list({"--add-account", "Twitter", "--next", "--ADD-ACCOUNT", "/C"}),
         1,
         {"add Twitter", "next", "add /C"}},
        {"--add-account at the end names nothing", ForwardingMagic, list({"--add-account"}), 1, {}},
        {"wrong magic", 0x12345678, list({"/C"}), 0, {}},
        {"malformed list", ForwardingMagic, QByteArray("/\0C\0", 4), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList done;
        // Each callback only records its label, so "done" shows both which actions ran and in what
        // order.
        const ForwardedCommandLineActions actions = {
            [&done] { done << "show"; },
            [&done] { done << "settings"; },
            [&done] { done << "tray"; },
            [&done] { done << "next"; },
            [&done] { done << "clear"; },
            [&done] { done << "quit"; },
            [&done](const QString& service) { done << "add " + service; }};
        EXPECT_EQ(HandleForwardedCommandLine({c.magic, c.buffer}, actions), c.answer);
        EXPECT_EQ(done, c.actions);
    }
}

// A run mode without a tray leaves that action out; the walk goes on without it.
TEST(ForwardedCommandLine, AnActionLeftOutIsPassedOver) {
    int settings = 0;
    // Only the settings action is given; the empty show and tray actions are passed over, and both
    // /C still run the settings.
    EXPECT_EQ(HandleForwardedCommandLine({ForwardingMagic, BuildForwardBuffer({"/C", "/C"})},
                                         {{}, [&settings] { ++settings; }, {}}),
              1u);
    EXPECT_EQ(settings, 2);
}
