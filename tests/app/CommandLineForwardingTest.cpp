#include "CommandLineForwarding.h"
#include "RunMode.h"

#include <gtest/gtest.h>

TEST(RunMode, TheFirstTwoCharactersOfTheFirstArgumentPickTheMode) {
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
    EXPECT_EQ(SwitchOf("/c:1234"), "/C");
    EXPECT_EQ(FirstSwitch({}), QString());
}

TEST(CommandLineForwarding, TheBufferHoldsEachArgumentWithANulAndOneMoreAtTheEnd) {
    const QByteArray buffer = BuildForwardBuffer({"/c:1", "\u00e9"});
    // ("/c:1" + NUL) + ("é" + NUL) + NUL = 8 UTF-16 units
    EXPECT_EQ(buffer, QByteArray("/\0c\0:\0" "1\0\0\0\xe9\0\0\0\0\0", 16));
    EXPECT_EQ(BuildForwardBuffer({}), QByteArray(2, '\0'));
    const std::vector<QStringList> lists = {{}, {"/L"}, {"/P", "/C"}, {"a b", "\u65e5\u672c", "x"}};
    for (const QStringList& list : lists) EXPECT_EQ(ParseForwardBuffer(BuildForwardBuffer(list)), list);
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
