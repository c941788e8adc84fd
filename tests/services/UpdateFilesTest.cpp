/*
 * Pins the update checks: how version strings order, which update-information JSON is read, and
 * which addresses may be requested or taken as the address list. CompareVersions is judged only by
 * the sign it returns. ParseUpdateInformation is judged by what it accepts or refuses.
 * IsUpdateAddress and IsAddressListOf are checked against tables of URLs with the expected
 * verdict.
 */
#include "QtPrinters.h"
#include "UpdateFiles.h"
#include "UpdateInformation.h"

#include <gtest/gtest.h>

namespace {

// Reduces a comparison to -1, 0 or 1, so only the order CompareVersions reports is tested and not
// its size; e.g. 7 becomes 1 and -3 becomes -1.
int Sign(int value) {
    return (value > 0) - (value < 0);
}

TEST(UpdateInformation, VersionsCompareNumberByNumber) {
    struct Row {
        const char* a;
        const char* b;
        int order;
    };
    const Row rows[] = {
        {"1.4.0.2", "1.4.0.2", 0},    {"1.4", "1.4.0.0", 0},  {"1.4.0.10", "1.4.0.2", 1},
        {"1.10", "1.9.9.9", 1},       {"0.1.0.1", "1.0", -1}, {"2", "1.99.99.99", 1},
        {"1.4.0.2", "1.4.0.2.1", -1}, {"007.1", "7.1", 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Sign(CompareVersions(row.a, row.b)), row.order) << row.a << " vs " << row.b;
        // Swapping the operands must flip the sign, so each order is checked in both directions.
        EXPECT_EQ(Sign(CompareVersions(row.b, row.a)), -row.order) << row.b << " vs " << row.a;
    }
}

TEST(UpdateInformation, ReadsOnlyAnObjectWithADottedVersion) {
    const auto read = ParseUpdateInformation(
        R"({"version":"1.4.0.2","message":"Faster frames","files":["https://d.example/fb-urls.txt"]})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->version, "1.4.0.2");
    EXPECT_EQ(read->message, "Faster frames");
    EXPECT_EQ(read->files, QStringList{"https://d.example/fb-urls.txt"});
    // Only the version is required; an object holding it alone still reads, with an empty message
    // and no files.
    const auto bare = ParseUpdateInformation(R"({"version":"3"})");
    ASSERT_TRUE(bare.has_value());
    EXPECT_TRUE(bare->message.isEmpty());
    EXPECT_TRUE(bare->files.isEmpty());

    // Refused: anything but a JSON object; a version that is not a string of dot-separated decimal
    // parts (an empty part, a suffix, a leading space, nine parts, a part too large); a message
    // that is not a string; files that are not a list of strings; and text after the object.
    for (const char* refused :
         {"", "garbage", "[]", R"("1.4")", R"({"message":"no version"})", R"({"version":1.4})",
          R"({"version":"x.y"})", R"({"version":"1..4"})", R"({"version":"1.4-beta"})",
          R"({"version":" 1.4"})", R"({"version":"1.2.3.4.5.6.7.8.9"})",
          R"({"version":"99999999999"})", R"({"version":"1","message":["a"]})",
          R"({"version":"1","files":"https://d.example/fb-urls.txt"})",
          R"({"version":"1","files":[1]})", R"({"version":"1.4"} trailing)"})
        EXPECT_FALSE(ParseUpdateInformation(refused).has_value()) << refused;
}

TEST(UpdateFiles, OnlyHttpsOrTheLoopbackIsEverRequested) {
    const std::pair<const char*, bool> rows[] = {
        {"https://data.tilevista.example/fb-update.inf", true},
        {"http://127.0.0.1:8080/fb-update.inf", true},
        {"http://localhost/fb-update.inf", true},
        {"http://[::1]:99/fb-update.inf", true},
        {"http://data.tilevista.example/fb-update.inf", false},
        {"http://127.0.0.1.evil.example/fb-update.inf", false},
        {"ftp://127.0.0.1/fb-update.inf", false},
        {"file:///etc/passwd", false},
        {"https://user:pw@data.tilevista.example/fb-update.inf", false},
        {"https:///fb-update.inf", false},
    };
    for (const auto& [address, allowed] : rows)
        EXPECT_EQ(IsUpdateAddress(QUrl(address)), allowed) << address;
}

TEST(UpdateFiles, TheAddressListIsTheOnlyFileTakenAndOnlyFromTheDataServer) {
    const QUrl dataServer("https://data.tilevista.example/");
    // Taken only when the scheme, host and port match the data server and the last path segment is
    // fb-urls.txt or urls.txt. Letter case of the host and name does not matter, nor does an
    // explicit 443 or the directory. A query, a fragment, user info, another file name or a
    // relative address is refused.
    const std::pair<const char*, bool> rows[] = {
        {"https://data.tilevista.example/fb-urls.txt", true},
        {"https://DATA.tilevista.example:443/downloads/FB-URLS.TXT", true},
        {"https://data.tilevista.example/urls.txt", true},
        {"https://data.tilevista.example/fb-urls.txt.sh", false},
        {"https://data.tilevista.example/tilevista.deb", false},
        {"https://data.tilevista.example/setup.exe", false},
        {"https://data.tilevista.example/urls.txt/setup.exe", false},
        {"https://data.tilevista.example/fb-urls.txt?file=setup.exe", false},
        {"https://data.tilevista.example/fb-urls.txt#x", false},
        {"https://other.example/fb-urls.txt", false},
        {"https://data.tilevista.example.other.example/fb-urls.txt", false},
        {"https://data.tilevista.example:8443/fb-urls.txt", false},
        {"http://data.tilevista.example/fb-urls.txt", false},
        {"https://u@data.tilevista.example/fb-urls.txt", false},
        {"fb-urls.txt", false},
    };
    for (const auto& [address, taken] : rows)
        EXPECT_EQ(IsAddressListOf(QUrl(address), dataServer), taken) << address;
}

}  // namespace
