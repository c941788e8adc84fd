/*
 * Checks SettingsFacade's typed reads and writes against the store underneath, using Stored to see
 * the raw value the facade left. Each test gets a fresh store from TempProfile, and lookups by
 * section and by name ignore letter case.
 */
#include "SettingsFacade.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

using platform::SettingsDatabase;
using platform::StoredValue;
using platform::ValueKind;

namespace {

// Opens the section without creating it, so a missing section gives nothing instead of an empty
// key.
std::optional<StoredValue> Stored(const QString& section, const QString& name) {
    auto& db = SettingsDatabase::ForCurrentThread();
    const auto key = db.OpenPath(section, false);
    return key ? db.ReadValue(*key, name) : std::nullopt;
}

}  // namespace

// The facade reads an integer from an integer value or from decimal text, and a boolean as
// "integer, then non-zero".
TEST(SettingsFacade, ReadsIntegersAndBooleansFromEitherStoredForm) {
    struct Case {
        const char* what;
        std::optional<StoredValue> value;
        int integer;  // ReadInteger with default 4
        bool flag;    // ReadBool with default true
    };
    // Decimal text is read after trimming spaces. Hex text, non-numeric text, empty text and
    // binary all fall back to the default for both reads. A boolean is true for any non-zero
    // integer, negative ones included.
    const std::vector<Case> cases = {
        {"absent", std::nullopt, 4, true},
        {"dword", StoredValue::FromDword(15), 15, true},
        {"dword zero", StoredValue::FromDword(0), 0, false},
        {"negative dword", StoredValue::FromDword(-2), -2, true},
        {"decimal text", StoredValue::FromText("100"), 100, true},
        {"text zero", StoredValue::FromText("0"), 0, false},
        {"text one", StoredValue::FromText("1"), 1, true},
        {"text with spaces", StoredValue::FromText(" 12 "), 12, true},
        {"not a number", StoredValue::FromText("abc"), 4, true},
        {"empty text", StoredValue::FromText(""), 4, true},
        {"hex text is not decimal", StoredValue::FromText("0x10"), 4, true},
        {"binary", StoredValue::FromBinary("12345678"), 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh profile, so an earlier case's value cannot leak into it.
        TempProfile profile;
        SettingsFacade facade;
        if (c.value) {
            auto& db = SettingsDatabase::ForCurrentThread();
            db.WriteValue(*db.OpenPath("General", true), "CPU", *c.value);
        }
        EXPECT_EQ(facade.ReadInteger("General", "CPU", 4), c.integer);
        EXPECT_EQ(facade.ReadBool("General", "CPU", true), c.flag);
    }
}

TEST(SettingsFacade, WritesBooleansAsTextAndKeepsTheStoredFormOfIntegers) {
    TempProfile profile;
    SettingsFacade facade;
    // Booleans are written as the text "0" or "1", not as an integer value.
    facade.WriteBool("General", "effects", false);
    EXPECT_EQ(Stored("General", "effects"), StoredValue::FromText("0"));
    EXPECT_FALSE(facade.ReadBool("General", "EFFECTS", true));
    facade.WriteBool("General", "effects", true);
    EXPECT_EQ(Stored("General", "effects"), StoredValue::FromText("1"));

    facade.WriteInteger("General", "CPU", 15);  // new: an integer value
    EXPECT_EQ(Stored("General", "CPU"), StoredValue::FromDword(15));
    facade.WriteString("General", "Legacy", "3");
    facade.WriteInteger("General", "Legacy", 42);  // already text: stays text
    EXPECT_EQ(Stored("General", "Legacy"), StoredValue::FromText("42"));
    EXPECT_EQ(facade.ReadInteger("General", "legacy", 0), 42);
}

TEST(SettingsFacade, ReadsTextWithADefaultAndCreatesSectionsOnFirstWrite) {
    TempProfile profile;
    SettingsFacade facade;
    EXPECT_EQ(facade.ReadString("AddPhotoToFacebook", "defaultUid", "0"), "0");
    EXPECT_FALSE(SettingsDatabase::ForCurrentThread().OpenPath("AddPhotoToFacebook", false));
    facade.WriteString("AddPhotoToFacebook", "message", "Hello\nthere");
    // Section and value names are found in any letter case, and the newline survives the round
    // trip.
    EXPECT_EQ(facade.ReadString("addphototofacebook", "Message", {}), "Hello\nthere");
    facade.WriteInteger("General", "CPU", 20);
    // An integer value reads back as its decimal text.
    EXPECT_EQ(facade.ReadString("General", "CPU", {}), "20");
}
