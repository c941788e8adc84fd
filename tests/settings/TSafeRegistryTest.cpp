/*
 * Tests check the settings accessor TSafeRegistry against a TempProfile that each test builds
 * before any accessor, and every accessor in a test sees the same store. Readers return the
 * caller's default when no key is open or a value is absent. Written values read back through
 * another accessor, and key and value names match without regard to case. A value of another kind
 * throws StoreError. Opening without create finds only existing keys, and deletes work from the
 * open key unless the path starts with a backslash.
 */
#include "TSafeRegistry.h"
#include "TempProfile.h"

#include <gtest/gtest.h>

using platform::StoreError;

TEST(TSafeRegistry, ReadersGiveTheCallersDefaultForWhatIsAbsent) {
    TempProfile profile;
    TSafeRegistry reg;
    // No key open yet: nothing exists, every reader falls back.
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("enabled")));
    // No key is open, so RBool returns the default it is given, true.
    EXPECT_TRUE(reg.RBool(QStringLiteral("enabled"), true));
    EXPECT_EQ(reg.RInteger(QStringLiteral("refreshInterval"), 60000), 60000);
    EXPECT_EQ(reg.RString(QStringLiteral("fontName"), QStringLiteral("tahoma")), "tahoma");
    EXPECT_EQ(reg.RDateTime(QStringLiteral("howManyTime"), 1.0), 1.0);

    // The new key holds no values, so readers still fall back: false here because that is the
    // default, and an empty QString from RString without one.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("DesktopBackground"), true));
    EXPECT_FALSE(reg.RBool(QStringLiteral("enabled"), false));
    EXPECT_EQ(reg.RString(QStringLiteral("notes")), QString());
}

TEST(TSafeRegistry, WrittenValuesReadBackThroughTheirReaders) {
    TempProfile profile;
    TSafeRegistry writer;
    // The leading backslash starts the path at the root, and CurrentPath gives the path without
    // it.
    ASSERT_TRUE(writer.OpenKey(QStringLiteral("\\DataSources\\{S}"), true));
    EXPECT_EQ(writer.CurrentPath(), "DataSources\\{S}");
    writer.WriteBool(QStringLiteral("checkMe"), true);
    writer.WriteInteger(QStringLiteral("checkInterval"), -300000);
    writer.WriteString(QStringLiteral("tags"), QStringLiteral("sea,sky"));
    writer.WriteDateTime(QStringLiteral("howManyTime"), 0.5);

    TSafeRegistry reader;
    // Opening with another case and without create succeeds, and the reads of "CHECKME" and "Tags"
    // show value names ignore case too.
    ASSERT_TRUE(reader.OpenKey(QStringLiteral("datasources\\{s}"), false));
    EXPECT_TRUE(reader.RBool(QStringLiteral("CHECKME"), false));
    EXPECT_EQ(reader.RInteger(QStringLiteral("checkInterval"), 0), -300000);
    EXPECT_EQ(reader.RString(QStringLiteral("Tags")), "sea,sky");
    // WriteDateTime stores a double, so 0.5 reads back exactly.
    EXPECT_EQ(reader.RDateTime(QStringLiteral("howManyTime"), 0), 0.5);
    // A boolean is an integer: any non-zero value is true.
    reader.WriteInteger(QStringLiteral("checkMe"), 7);
    EXPECT_TRUE(reader.RBool(QStringLiteral("checkMe"), false));
}

// The key accessor insists on the stored kind; its callers survive the error.
TEST(TSafeRegistry, AValueOfAnotherKindIsAStoreError) {
    TempProfile profile;
    TSafeRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Frames\\{F}"), true));
    reg.WriteString(QStringLiteral("left"), QStringLiteral("12"));
    reg.WriteInteger(QStringLiteral("notes"), 3);
    reg.WriteString(QStringLiteral("howManyTime"), QStringLiteral("1.0"));

    // "left" holds the string "12", and RInteger throws rather than converting it; RBool throws as
    // well because a boolean is read as an integer.
    EXPECT_THROW(reg.RInteger(QStringLiteral("left"), 1), StoreError);
    EXPECT_THROW(reg.RBool(QStringLiteral("left"), false), StoreError);
    EXPECT_THROW(reg.RString(QStringLiteral("notes")), StoreError);
    // The string "1.0" is not taken as a date-time either.
    EXPECT_THROW(reg.RDateTime(QStringLiteral("howManyTime"), 1.0), StoreError);
    // The accessor stays usable afterwards.
    reg.WriteInteger(QStringLiteral("top"), 5);
    // After four throws the same accessor still writes and reads.
    EXPECT_EQ(reg.RInteger(QStringLiteral("top"), 0), 5);
}

TEST(TSafeRegistry, OpeningWithoutCreateFindsOnlyExistingKeys) {
    TempProfile profile;
    TSafeRegistry reg;
    // A missing key fails without create and leaves no key open, so the write below throws.
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("SubFrames\\{X}"), false));
    EXPECT_FALSE(reg.IsOpen());
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("type"), 1), StoreError);
    // Creating the deep path creates each key on the way, so its parent then opens without create
    // and lists only its direct child "1".
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("SubFrames\\{X}\\1\\GeneralPhotos"), true));
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("SubFrames\\{X}"), false));
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("1")));
    EXPECT_FALSE(reg.KeyExists(QStringLiteral("2")));
    EXPECT_EQ(reg.GetKeyNames(), QStringList{QStringLiteral("1")});
}

TEST(TSafeRegistry, DeleteKeyIsRelativeToTheOpenKeyUnlessItStartsAtTheRoot) {
    TempProfile profile;
    TSafeRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("A\\B\\C"), true));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("X\\A\\B"), true));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("X"), false));

    // Relative to the open key X, this removes X\A\B and leaves X\A in place.
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("A\\B")));  // X\A\B
    EXPECT_TRUE(reg.KeyExists(QStringLiteral("A")));
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("A\\B")));  // gone already
    // The leading backslash starts at the root and removes A together with B and C, while X\A
    // survives, as the check below shows.
    EXPECT_TRUE(reg.DeleteKey(QStringLiteral("\\A")));    // the root's A with its tree
    EXPECT_FALSE(reg.DeleteKey(QStringLiteral("\\")));    // never the root itself

    TSafeRegistry check;
    EXPECT_FALSE(check.OpenKey(QStringLiteral("A\\B\\C"), false));
    EXPECT_TRUE(check.OpenKey(QStringLiteral("X\\A"), false));
}

// A path built from a name that is empty or made of backslashes once named the key above it, so
// a delete took every sibling with it; such paths name no key at all.
TEST(TSafeRegistry, APathWithAnEmptyNameNamesNoKey) {
    TempProfile profile;
    TSafeRegistry reg;
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("SubFrames\\{S1}"), true));
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("SubFrames\\{S2}"), true));
    // Each path has an empty name before, between or after its backslashes; none opens, is created
    // or is deleted, whether by the accessor with SubFrames\{S2} open or by a fresh one.
    const QString paths[] = {"SubFrames\\",   "SubFrames\\\\",     "SubFrames\\\\\\",
                             "\\\\SubFrames", "SubFrames\\\\{S1}", "\\SubFrames\\"};
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        TSafeRegistry key;
        EXPECT_FALSE(key.OpenKey(path, false));
        EXPECT_FALSE(key.OpenKey(path, true));
        EXPECT_FALSE(key.IsOpen());
        EXPECT_FALSE(reg.DeleteKey(path));
        EXPECT_FALSE(TSafeRegistry().DeleteKey(path));
    }
    // Both children survive every delete attempted above.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("SubFrames"), false));
    EXPECT_EQ(reg.GetKeyNames(), (QStringList{"{S1}", "{S2}"}));
    EXPECT_FALSE(reg.DeleteKey(QString()));  // the open key itself
    EXPECT_TRUE(reg.OpenKey(QStringLiteral("\\"), false)) << "a lone backslash is the root";
}
