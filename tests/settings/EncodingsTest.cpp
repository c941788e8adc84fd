/*
 * Pins the small encodings of stored settings: comma lists, hex colours, new identifiers and the
 * frames key of each frame set.
 */
#include "Encodings.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

TEST(Encodings, CommaListsSplitAndJoinBackExactly) {
    // Each case is checked both ways, so splitting and joining must be exact inverses: nothing is
    // trimmed, empty text is the empty list, and a lone comma is two empty items.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"", {}},
        {"{A}", {"{A}"}},
        {"{A},{B},{C}", {"{A}", "{B}", "{C}"}},
        {"a b,c", {"a b", "c"}},
        {",", {"", ""}},
    };
    for (const auto& [text, items] : cases) {
        EXPECT_EQ(SplitCommaList(text), items) << text.toStdString();
        EXPECT_EQ(JoinCommaList(items), text) << text.toStdString();
    }
}

TEST(Encodings, ColoursFromHexTextAreStoredBlueGreenRed) {
    // The hex text is read as RRGGBB and stored with its bytes reversed, e.g. "3D6B9D" gives
    // 0x9D6B3D. Either letter case works, and text that is not exactly six hex digits gives 0.
    const std::vector<std::pair<QString, quint32>> cases = {
        {"FFFFFF", 0xFFFFFF}, {"3D6B9D", 0x9D6B3D}, {"105198", 0x985110}, {"ff0000", 0x0000FF},
        {"0000FF", 0xFF0000}, {"", 0},              {"12345", 0},         {"GGGGGG", 0},
    };
    for (const auto& [text, colour] : cases) EXPECT_EQ(ColorFromHex(text), colour) << text.toStdString();
}

TEST(Encodings, NewIdentifiersAreFreshRegistryFormGuids) {
    const QRegularExpression braced(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> seen;
    // A hundred calls must all match the braced uppercase form and all differ from each other.
    for (int i = 0; i < 100; ++i) {
        const QString id = NewIdentifier();
        EXPECT_TRUE(braced.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100);
    // Passing false drops the braces, leaving the 36 characters inside them.
    const QString bare = NewIdentifier(false);
    EXPECT_EQ(bare.size(), 36);
    EXPECT_TRUE(braced.match(QLatin1Char('{') + bare + QLatin1Char('}')).hasMatch());
}

TEST(Encodings, FrameSetsNameTheirFramesKey) {
    // Sets 2 and 3 share the logon frames key; any other index gives an empty string.
    EXPECT_EQ(FramesKeyOfSet(0), "DesktopBackground\\Frames");
    EXPECT_EQ(FramesKeyOfSet(1), "ScreenSaver\\Frames");
    EXPECT_EQ(FramesKeyOfSet(2), "LogonScreen\\Frames");
    EXPECT_EQ(FramesKeyOfSet(3), "LogonScreen\\Frames");
    EXPECT_EQ(FramesKeyOfSet(4), QString());
    EXPECT_EQ(FramesKeyOfSet(-1), QString());
}
