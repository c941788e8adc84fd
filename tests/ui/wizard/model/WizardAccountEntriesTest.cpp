/*
 * Checks the account entries each sign-in service's page lists, read from the current thread's
 * settings database in a fresh temporary profile. Accounts are written with TestStore. Each test
 * compares the listed key and text pairs, their order, the Instagram full name and the case of no
 * accounts.
 */
#include "WizardAccountEntries.h"

#include "QtPrinters.h"
#include "TempProfile.h"
#include "TestStore.h"

#include <gtest/gtest.h>

namespace {

// Joins each entry's key and text with "=" so one string list checks both. The list keeps the
// order in which WizardAccountEntries returns the entries.
QStringList Shown(SignInService service) {
    QStringList texts;
    for (const WizardAccountEntry& entry :
         WizardAccountEntries(platform::SettingsDatabase::ForCurrentThread(), service))
        texts << entry.key + "=" + entry.text;
    return texts;
}

}  // namespace

// Each service's accounts as its page lists them: sorted by the name the service gives, an
// Instagram full name after the user name, and nothing from another service's key.
TEST(WizardAccountEntries, EachServiceListsItsOwnAccountsSortedByTheirName) {
    TempProfile profile;
    TestStore::Write("Facebook\\Accounts\\30", {{"name", "Cleo"}});
    // The lowercase "bea" is expected between "Ann" and "Cleo", so the sort must ignore case.
    TestStore::Write("Facebook\\Accounts\\10", {{"name", "bea"}});
    TestStore::Write("Facebook\\Accounts\\20", {{"name", "Ann"}});
    // An empty full_name is expected to add nothing, so "zed" stands alone while "amy" gets "(Amy
    // Lee)".
    TestStore::Write("Instagram\\Accounts\\7", {{"username", "zed"}, {"full_name", ""}});
    TestStore::Write("Instagram\\Accounts\\8", {{"username", "amy"}, {"full_name", "Amy Lee"}});
    TestStore::Write("Twitter\\Accounts\\5", {{"screen_name", "kim"}});
    TestStore::Write("Twitter\\Accounts\\4", {{"screen_name", "jo"}});

    const struct {
        SignInService service;
        QStringList shown;
    } cases[] = {
        {SignInService::Facebook, {"20=Ann", "10=bea", "30=Cleo"}},
        {SignInService::Instagram, {"8=amy (Amy Lee)", "7=zed"}},
        {SignInService::Twitter, {"4=jo", "5=kim"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.service));
        EXPECT_EQ(Shown(c.service), c.shown);
    }
}

TEST(WizardAccountEntries, AServiceWithoutAccountsListsNothing) {
    // The profile is new and nothing is written, so no service key exists to list.
    TempProfile profile;
    EXPECT_TRUE(Shown(SignInService::Twitter).isEmpty());
}
