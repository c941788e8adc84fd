/*
 * Checks Id64FromText against a table of texts, each read once with fallback 0 and once with -99.
 * The table pins the rule: surrounding spaces are trimmed, plain decimals up to 2^64 - 1 are
 * accepted and wrap into qint64, and "$" hex is accepted up to 17 characters. Signs, inner spaces,
 * "0x", decimals, full-width digits and empty text are refused.
 */
#include "Id64.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

TEST(Id64, TextsReadByTheIdRuleOrGiveTheFallback) {
    // nullopt: the text is refused and the fallback comes back.
    const std::vector<std::pair<QString, std::optional<qint64>>> cases = {
        {"0", 0},
        {"42", 42},
        {"  42 ", 42},
        {"100001234567890", 100001234567890},
        {"9007199254740993", 9007199254740993},  // 2^53 + 1, beyond a double's exact range
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", std::numeric_limits<qint64>::min()},
        {"18446744073709551615", -1},  // 2^64 - 1 wraps into the signed range
        {"18446744073709551616", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"$FF", 255},
        {"$ff", 255},
        {" $7fffffffffffffff", std::numeric_limits<qint64>::max()},
        {"$FFFFFFFFFFFFFFFF", -1},             // 17 characters: the longest allowed
        {"$0FFFFFFFFFFFFFFFF", std::nullopt},  // 18 characters, even with a leading zero
        {"$00000000000000001", std::nullopt},
        {"$", std::nullopt},
        {"$FG", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-5", std::nullopt},
        {"-0", std::nullopt},
        {"+5", std::nullopt},
        {"12abc", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
        {"1.0", std::nullopt},
        {QString::fromUtf8("\xEF\xBC\x91\xEF\xBC\x92"), std::nullopt},  // full-width "12"
    };
    // An empty optional in the table means "refused", so value_or(fallback) turns it into the
    // fallback that the call must return.
    for (const auto& [text, value] : cases) {
        // Two fallbacks keep a refusal from passing by chance. For example, "0" read with fallback
        // 0 would match even if it were refused, but with -99 it must still give 0.
        for (const qint64 fallback : {qint64(0), qint64(-99)})
            EXPECT_EQ(Id64FromText(text, fallback), value.value_or(fallback))
                << text.toStdString() << " with fallback " << fallback;
    }
}
