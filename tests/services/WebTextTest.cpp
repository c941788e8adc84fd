/*
 * Pins three text helpers: percent-encoding, reading one value out of a query, and splitting text
 * into pieces, each as a table of inputs with exact expected output.
 */
#include "WebText.h"

#include <gtest/gtest.h>

TEST(WebText, UrlEncodingKeepsOnlyUnreservedCharacters) {
    // Only letters, digits and -._~ stay. Every other character is encoded byte by byte from its
    // UTF-8 form in uppercase hex, so "ä" becomes two escapes and an emoji outside the BMP becomes
    // four, not two surrogate escapes.
    const std::vector<std::pair<QString, QString>> cases = {
        {"", ""},
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"/?&=+#%", "%2F%3F%26%3D%2B%23%25"},
        {"*'()!", "%2A%27%28%29%21"},
        {QString::fromUtf8("\xC3\xA4"), "%C3%A4"},                // ä
        {QString::fromUtf8("\xE2\x82\xAC"), "%E2%82%AC"},         // €
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "%F0%9F%98%80"},  // an emoji outside the BMP
        {"http://x.y/cb?a=1", "http%3A%2F%2Fx.y%2Fcb%3Fa%3D1"},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(UrlEncode(text), encoded) << text.toStdString();
}

TEST(WebText, QueryValuesByExactName) {
    struct Case {
        QString name, text;
        std::optional<QString> value;
    };
    const QString reached = "http://login.example/cb?code=A1&state=xyz&empty=&bare";
    // The query starts after the first "?" only, or is the whole text when there is none. The name
    // must match a piece's name exactly, letter case included; the first match wins, and the value
    // is everything after that piece's first "=", left undecoded. A piece without "=" yields
    // nothing, while "empty=" yields an empty string.
    const std::vector<Case> cases = {
        {"access_token", "access_token=abc&expires=5183999", "abc"},
        {"expires", "access_token=abc&expires=5183999", "5183999"},
        {"code", reached, "A1"},
        {"state", reached, "xyz"},
        {"empty", reached, ""},
        {"bare", reached, std::nullopt},  // a piece without "=" names nothing
        {"Code", reached, std::nullopt},
        {"cod", reached, std::nullopt},
        {"http://login.example/cb?code", reached, std::nullopt},
        {"c", "x?c=1=2", "1=2"},
        {"c", "x?y?c=1", std::nullopt},  // only the first "?" starts the query
        {"c", "c=1&c=2", "1"},
        {"t", "t=a%20b", "a%20b"},  // not decoded
        {"x", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QueryValue(c.name, c.text), c.value)
            << c.name.toStdString() << " in " << c.text.toStdString();
}

TEST(WebText, SplitAtSeparatorAndLineBreaks) {
    struct Case {
        QString text, separator;
        QStringList lines;
    };
    // Line breaks (\r\n, \r or \n) split as well as the separator. The separator is matched as a
    // whole string and regardless of case, so "AND" and "and" both split. Empty pieces between and
    // after separators are kept, empty text gives no pieces, and an empty separator leaves only
    // the line breaks.
    const std::vector<Case> cases = {
        {"a=1&b=2", "&", {"a=1", "b=2"}},
        {"oneANDtwoandthree", "and", {"one", "two", "three"}},
        {"a\r\nb\rc\nd", ",", {"a", "b", "c", "d"}},
        {"a=1&b=2\r\nc=3", "&", {"a=1", "b=2", "c=3"}},
        {"a&&b&", "&", {"a", "", "b", ""}},
        {"x.y", ".", {"x", "y"}},
        {"a||b|c", "||", {"a", "b|c"}},
        {"a\nb", "", {"a", "b"}},
        {"plain", "&", {"plain"}},
        {"", "&", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitAtSeparator(c.text, c.separator), c.lines) << c.text.toStdString();
    }
}
