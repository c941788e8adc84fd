/*
 * Checks the JSON readers: ParseJson turns bytes into a JsonTree that is empty unless the whole
 * text is well-formed JSON, JsonMember walks a dotted path from a tree or a plain nlohmann::json
 * value and yields a pointer or nullptr, and JsonText, JsonCount, JsonFlag and JsonId64 convert
 * what it finds, falling back to an empty text, 0, false or 0, or a given default. A missing
 * member and an empty tree therefore read the same as a member of the wrong type.
 */
#include "JsonValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// One member per kind of value the tests read: 2147483647 and 2147483648 lie on either side of the
// signed 32-bit limit, id and id_str one above the largest integer a double holds exactly, and top
// and over on either side of the unsigned 64-bit limit.
const char* const Answer = R"({
    "s": "h\u00e9llo", "n": 42, "neg": -3, "f": 1.5, "fz": 0.0, "zero": 0, "t": true, "fa": false,
    "z": null, "o": {"x": 1}, "a": [1, 2, 3], "one": "1", "yes": "true",
    "maxint": 2147483647, "toolarge": 2147483648, "spaced": " 12",
    "like_info": {"like_count": "17", "user_likes": 1},
    "id": 9007199254740993, "id_str": "9007199254740993", "big": 1234567890123456789,
    "top": 18446744073709551615, "over": 18446744073709551616, "hexid": "$FF", "fid": 1.0
})";

const JsonTree& Tree() {
    // A function-local static, so the text is parsed once, on the first call, and every test
    // shares the same tree.
    static const JsonTree tree = ParseJson(Answer);
    return tree;
}

}  // namespace

TEST(JsonValues, OnlyWellFormedJsonGivesATree) {
    // Whitespace alone, a trailing comma, bytes that are not UTF-8 and text after a complete value
    // all fail, while any single value, even a bare null or string, parses and may be surrounded
    // by blanks.
    const std::vector<std::pair<QByteArray, bool>> cases = {
        {"", false},         {"   ", false},    {"plain text", false}, {"{", false},
        {"{\"a\":}", false}, {"[1,2,]", false}, {"\xFF\xFE", false},   {"{} x", false},
        {"{}", true},        {"[1,2]", true},   {"null", true},        {" {\"a\":1} ", true},
        {"\"text\"", true},
    };
    for (const auto& [text, parses] : cases)
        EXPECT_EQ(ParseJson(text).has_value(), parses) << text.toStdString();
}

TEST(JsonValues, TextOfMembers) {
    ASSERT_TRUE(Tree());
    // Scalars give their text and numbers keep all their digits, even past the signed 64-bit
    // range; null, objects, arrays and missing members give an empty text, as does a path that
    // steps past a scalar.
    const std::vector<std::pair<const char*, QString>> cases = {
        {"s", QString::fromUtf8("h\xC3\xA9llo")},
        {"n", "42"},
        {"neg", "-3"},
        {"f", "1.5"},
        {"t", "true"},
        {"fa", "false"},
        {"z", ""},
        {"o", ""},
        {"a", ""},  // an array of numbers has no text
        {"missing", ""},
        {"like_info.like_count", "17"},
        {"o.x", "1"},
        {"s.x", ""},  // a step into a scalar
        {"like_info.missing", ""},
        {"big", "1234567890123456789"},
        {"top", "18446744073709551615"},
    };
    for (const auto& [path, text] : cases)
        EXPECT_EQ(JsonText(JsonMember(Tree(), path)), text) << path;
}

TEST(JsonValues, CountsAreSigned32BitDecimalsElseZero) {
    ASSERT_TRUE(Tree());
    // Numbers and decimal texts count if they fit a signed 32-bit int; one past the limit gives 0
    // rather than wrapping, and fractions, booleans and hexadecimal text give 0 too.
    const std::vector<std::pair<const char*, int>> cases = {
        {"n", 42},
        {"neg", -3},
        {"like_info.like_count", 17},
        {"one", 1},
        {"maxint", 2147483647},
        {"toolarge", 0},
        {"f", 0},
        {"t", 0},
        {"z", 0},
        {"a", 0},
        {"o", 0},
        {"s", 0},
        {"missing", 0},
        {"hexid", 0},
    };
    for (const auto& [path, count] : cases)
        EXPECT_EQ(JsonCount(JsonMember(Tree(), path)), count) << path;
}

TEST(JsonValues, FlagsAreTrueOnlyForTrueAndNonZeroNumbers) {
    ASSERT_TRUE(Tree());
    // Only true and non-zero numbers count, 1.5 included; the texts "1" and "true" stay false, so
    // a flag sent as a string reads as unset.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"t", true},
        {"n", true},
        {"neg", true},
        {"f", true},
        {"like_info.user_likes", true},
        {"fa", false},
        {"zero", false},
        {"fz", false},
        {"one", false},
        {"yes", false},
        {"z", false},
        {"o", false},
        {"a", false},
        {"missing", false},
    };
    for (const auto& [path, flag] : cases)
        EXPECT_EQ(JsonFlag(JsonMember(Tree(), path)), flag) << path;
}

TEST(JsonValues, IdsGivenAsNumbersOrTextsAreExact) {
    ASSERT_TRUE(Tree());
    // Ids keep all 64 bits whether sent as a number or as decimal text; the largest unsigned
    // 64-bit value reads as -1, its bit pattern taken as qint64, one more gives 0, and "$FF" reads
    // as hexadecimal 255. Negatives and 1.0 give 0.
    const std::vector<std::pair<const char*, qint64>> cases = {
        {"id", 9007199254740993},  // a double would read 9007199254740992
        {"id_str", 9007199254740993},
        {"big", 1234567890123456789},
        {"top", -1},
        {"over", 0},
        {"hexid", 255},
        {"neg", 0},
        {"fid", 0},
        {"s", 0},
        {"a", 0},
        {"missing", 0},
    };
    for (const auto& [path, id] : cases) EXPECT_EQ(JsonId64(JsonMember(Tree(), path)), id) << path;
    // The second argument replaces 0 as the result for a missing member.
    EXPECT_EQ(JsonId64(JsonMember(Tree(), "missing"), 7), 7);
}

TEST(JsonValues, EverythingReadFromNoTreeIsMissing) {
    const JsonTree none = ParseJson("<html>Bad gateway</html>");
    ASSERT_FALSE(none);
    EXPECT_EQ(JsonMember(none, ""), nullptr);
    EXPECT_EQ(JsonMember(none, "data"), nullptr);
    EXPECT_EQ(JsonText(JsonMember(none, "data")), QString());
    EXPECT_EQ(JsonCount(JsonMember(none, "data")), 0);
    EXPECT_FALSE(JsonFlag(JsonMember(none, "data")));
    EXPECT_EQ(JsonId64(JsonMember(none, "data")), 0);
}

TEST(JsonValues, ArrayElementsConvertWithTheEmptyPath) {
    // The empty path yields the value itself, so array elements, which are plain nlohmann::json
    // and not trees, go through the same readers.
    const JsonTree tree = ParseJson(R"({"data": [{"id": "5"}, "tag", 12345678901234567]})");
    ASSERT_TRUE(tree);
    const nlohmann::json* data = JsonMember(tree, "data");
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->is_array());
    EXPECT_EQ(JsonId64(JsonMember((*data)[0], "id")), 5);
    EXPECT_EQ(JsonText(JsonMember((*data)[1], "")), "tag");
    EXPECT_EQ(JsonId64(JsonMember((*data)[2], "")), 12345678901234567);
}
