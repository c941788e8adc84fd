/*
 * Tests WizardNextCheck::Check, which maps the wizard page being left, the plan and the account
 * state to a reaction: a kind, a message key and a yes action, plus extra details for failed
 * Facebook accounts. A parameterized table starts each case from one baseline, changes it, and
 * compares the reaction. Two further tests check the failed Facebook accounts the reaction lists,
 * and how DeleteWizardFacebookAccounts removes exactly those from the settings store of a
 * temporary profile.
 */
#include "WizardNextCheck.h"

#include "ShippedEnglish.h"
#include "TempProfile.h"
#include "TestStore.h"
#include "WizardFacebookAccountRemoval.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = WizardNextReaction::Kind;
using Yes = WizardNextReaction::YesAction;

// The tests show how the flags decide failure: friends not received and no answer false is a
// failed account; no answer true (empty answer) or friends received passes.
TFacebookAccount Account(qint64 uid, const QString& name, bool friendsReceived, bool noAnswer) {
    TFacebookAccount account;
    account.uid = uid;
    account.name = name;
    account.friends_received = friendsReceived;
    account.no_answer = noAnswer;
    return account;
}

// One of each service listed, the Facebook one loaded with its friends.
WizardAccountState SignedIn() {
    // The baseline passes every page check, so each table case changes only what it tests.
    WizardAccountState accounts;
    accounts.facebookListed = 1;
    accounts.instagramListed = 1;
    accounts.twitterListed = 1;
    accounts.facebookLoaded = {Account(1001, QStringLiteral("Ann"), true, false)};
    return accounts;
}

// change is applied to the baseline before the check; key is compared as a QString and yes as the
// expected YesAction.
struct CheckCase {
    const char* name;
    WizardPage page;
    std::function<void(WizardPlan&, WizardAccountState&)> change;
    Kind kind;
    const char* key;  // empty when the checks pass
    Yes yes;
};

class WizardNextCheckCases : public testing::TestWithParam<CheckCase> {};

TEST_P(WizardNextCheckCases, ReactsAsThePageRequires) {
    const CheckCase& c = GetParam();
    // Facebook is selected on top of the default plan; the cases switch default options off to
    // reach each reaction.
    WizardPlan plan;
    plan.facebook.selected = true;
    WizardAccountState accounts = SignedIn();
    c.change(plan, accounts);

    const WizardNextReaction reaction = WizardNextCheck::Check(c.page, plan, accounts);
    EXPECT_EQ(reaction.kind, c.kind);
    // For an empty key, fromLatin1 gives an empty QString, which is what a passing check must
    // return.
    EXPECT_EQ(reaction.messageKey, QString::fromLatin1(c.key));
    EXPECT_EQ(reaction.yes, c.yes);
    // Every message the check names has its English text.
    if (!reaction.messageKey.isEmpty()) {
        // ShippedEnglish returning the key unchanged means the text is missing.
        EXPECT_NE(ShippedEnglish()(reaction.messageKey, {}), reaction.messageKey);
    }
}

// Used for pages whose check must pass on the baseline alone.
const auto Unchanged = [](WizardPlan&, WizardAccountState&) {};

INSTANTIATE_TEST_SUITE_P(
    Pages, WizardNextCheckCases,
    testing::Values(
        CheckCase{"FirstWithoutAnOutput", WizardPage::First,
                  [](WizardPlan& plan, WizardAccountState&) {
                      // With both outputs off the first page asks the user to select a
                      // configuration.
                      plan.desktopBackground = false;
                      plan.screenSaver = false;
                  },
                  Kind::Message, "TFormWizard.Message.SelectConfiguration", Yes::None},
        CheckCase{"FirstWithoutASource", WizardPage::First,
                  [](WizardPlan& plan, WizardAccountState&) { plan.facebook.selected = false; },
                  Kind::Message, "TFormWizard.Message.SelectSources", Yes::None},
        CheckCase{"FirstWithOnlyTheScreenSaverAndFolders", WizardPage::First,
                  [](WizardPlan& plan, WizardAccountState&) {
                      // The screen saver alone counts as an output and computer photos alone as a
                      // source, so the check passes.
                      plan.desktopBackground = false;
                      plan.facebook.selected = false;
                      plan.computerPhotos = true;
                  },
                  Kind::GoOn, "", Yes::None},
        CheckCase{"FacebookWithoutAnAccount", WizardPage::Facebook,
                  [](WizardPlan&, WizardAccountState& accounts) {
                      // The account must be missing from both the listed count and the loaded list
                      // before the check offers a Facebook sign-in.
                      accounts.facebookListed = 0;
                      accounts.facebookLoaded.clear();
                  },
                  Kind::Question, "TFormWizard.Message.WizardNoFacebookAccount",
                  Yes::FacebookSignIn},
        CheckCase{"FacebookWithNothingToShow", WizardPage::Facebook,
                  [](WizardPlan& plan, WizardAccountState&) {
                      // With every Facebook type off the reaction is a Note, not a Question.
                      plan.facebook.birthdays = false;
                      plan.facebook.meTagged = false;
                      plan.facebook.friends = false;
                  },
                  Kind::Note, "TFormWizard.Message.WizardNoFacebookType", Yes::None},
        CheckCase{"FacebookWithOnlyBirthdays", WizardPage::Facebook,
                  [](WizardPlan& plan, WizardAccountState&) {
                      // Birthdays alone are enough to go on.
                      plan.facebook.meTagged = false;
                      plan.facebook.friends = false;
                  },
                  Kind::GoOn, "", Yes::None},
        CheckCase{"FacebookWithAnAccountWhoseAnswerWasEmpty", WizardPage::Facebook,
                  [](WizardPlan&, WizardAccountState& accounts) {
                      // An account whose answer was empty is not treated as failed.
                      accounts.facebookLoaded = {Account(1001, "Ann", false, true)};
                  },
                  Kind::GoOn, "", Yes::None},
        CheckCase{"FacebookWithAnAccountThatFailedItsCheck", WizardPage::Facebook,
                  [](WizardPlan&, WizardAccountState& accounts) {
                      // Neither friends nor an empty answer: the account counts as failed and is
                      // offered for deletion.
                      accounts.facebookLoaded = {Account(1001, "Ann", false, false)};
                  },
                  Kind::Question, "TFormWizard.Message.WizardInvalidFacebookAccountsDelete",
                  Yes::DeleteFailedFacebookAccounts},
        CheckCase{"InstagramWithoutAnAccount", WizardPage::Instagram,
                  [](WizardPlan&, WizardAccountState& accounts) { accounts.instagramListed = 0; },
                  Kind::Question, "TFormWizard.Message.WizardNoInstagramAccount",
                  Yes::InstagramSignIn},
        CheckCase{"InstagramWithNothingToShow", WizardPage::Instagram,
                  [](WizardPlan& plan, WizardAccountState&) {
                      plan.instagram.popular = false;
                      plan.instagram.feed = false;
                      plan.instagram.tags = false;
                  },
                  Kind::Note, "TFormWizard.Message.WizardNoInstagramType", Yes::None},
        CheckCase{"InstagramWithOnlyTagsAndNoTag", WizardPage::Instagram,
                  [](WizardPlan& plan, WizardAccountState&) {
                      // Tags as the only Instagram type with an empty tag list makes the check
                      // offer tag suggestions.
                      plan.instagram.popular = false;
                      plan.instagram.feed = false;
                  },
                  Kind::Question, "TFormWizard.Message.WizardNoInstagramTags",
                  Yes::InstagramTagSuggest},
        CheckCase{"InstagramWithOnlyTagsAndATag", WizardPage::Instagram,
                  [](WizardPlan& plan, WizardAccountState&) {
                      plan.instagram.popular = false;
                      plan.instagram.feed = false;
                      plan.instagram.tagList = {QStringLiteral("sunset")};
                  },
                  Kind::GoOn, "", Yes::None},
        CheckCase{"InstagramWithFeedAndTagsButNoTag", WizardPage::Instagram,
                  [](WizardPlan& plan, WizardAccountState&) { plan.instagram.popular = false; },
                  Kind::GoOn, "", Yes::None},
        CheckCase{"TwitterWithoutAnAccount", WizardPage::Twitter,
                  [](WizardPlan&, WizardAccountState& accounts) { accounts.twitterListed = 0; },
                  Kind::Question, "TFormWizard.Message.WizardNoTwitterAccount", Yes::TwitterSignIn},
        CheckCase{"TwitterWithAnAccount", WizardPage::Twitter, Unchanged, Kind::GoOn, "",
                  Yes::None},
        CheckCase{"PinterestWithAnEmptyList", WizardPage::Pinterest, Unchanged, Kind::GoOn, "",
                  Yes::None},
        CheckCase{"RssWithAnEmptyList", WizardPage::Rss, Unchanged, Kind::GoOn, "", Yes::None},
        CheckCase{"ComputerPhotosWithAnEmptyList", WizardPage::ComputerPhotos, Unchanged,
                  Kind::GoOn, "", Yes::None}),
    [](const testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// The failed accounts are named and offered for deletion, defaulting to keeping them; the
// accounts that answered are not among them.
TEST(WizardNextCheck, FailedFacebookAccountsAreNamedAndKeptUnlessTheUserAgrees) {
    WizardPlan plan;
    plan.facebook.selected = true;
    WizardAccountState accounts = SignedIn();
    // Ann and Cy fail while Bob passes; Cy's negative uid checks that ids keep their sign in the
    // reaction.
    accounts.facebookLoaded = {Account(1001, QStringLiteral("Ann"), false, false),
                               Account(1002, QStringLiteral("Bob"), true, false),
                               Account(-2, QStringLiteral("Cy"), false, false)};

    const WizardNextReaction reaction =
        WizardNextCheck::Check(WizardPage::Facebook, plan, accounts);
    // Failed ids come in loaded order, and Bob is left out.
    EXPECT_EQ(reaction.failedFacebookAccounts, (QList<qint64>{1001, -2}));
    // The question defaults to No, and No still lets the wizard go on.
    EXPECT_FALSE(reaction.defaultYes);
    EXPECT_TRUE(reaction.goOnWhenNo);
    // The failed names reach the text as one placeholder joined by ", ", giving "Ann, Cy".
    EXPECT_EQ(ShippedEnglish()(reaction.messageKey, reaction.placeholders),
              QStringLiteral("These Facebook accounts could not be checked: Ann, Cy.\n\nRemove "
                             "them? You can add them again afterwards. Choose No to keep them."));
}

// No: nothing is deleted. Yes: exactly the failed accounts' keys go, with their values, and the
// id is written as an unsigned number.
TEST(WizardFacebookAccountRemoval, DeletesExactlyTheAgreedAccounts) {
    // The temporary profile gives the settings store its own empty data for this test.
    TempProfile profile;
    const QString failed = QStringLiteral("Facebook\\Accounts\\1001");
    // uid -2 read as an unsigned 64-bit number is 2^64 - 2 = 18446744073709551614, the key name
    // the deletion must use.
    const QString negative = QStringLiteral("Facebook\\Accounts\\18446744073709551614");
    const QString kept = QStringLiteral("Facebook\\Accounts\\1002");
    TestStore::Write(failed, {{"name", "Ann"}});
    // A subkey under a failed account, which must go with its parent.
    TestStore::Write(failed + QStringLiteral("\\Extra"), {{"x", 1}});
    TestStore::Write(negative, {{"name", "Cy"}});
    TestStore::Write(kept, {{"name", "Bob"}});
    WizardPlan plan;
    plan.facebook.selected = true;
    WizardAccountState accounts = SignedIn();
    accounts.facebookLoaded = {Account(1001, "Ann", false, false),
                               Account(1002, "Bob", true, false), Account(-2, "Cy", false, false)};
    const WizardNextReaction reaction =
        WizardNextCheck::Check(WizardPage::Facebook, plan, accounts);

    // The answer No leaves the store alone: the window calls nothing.
    for (const QString& key : {failed, negative, kept})
        EXPECT_TRUE(TestStore::KeyExists(key)) << key.toStdString();

    // True here because failed accounts were found and deleted.
    EXPECT_TRUE(DeleteWizardFacebookAccounts(platform::SettingsDatabase::ForCurrentThread(),
                                             reaction.failedFacebookAccounts));
    EXPECT_FALSE(TestStore::KeyExists(failed));
    EXPECT_FALSE(TestStore::KeyExists(failed + QStringLiteral("\\Extra")));
    EXPECT_FALSE(TestStore::KeyExists(negative));
    EXPECT_TRUE(TestStore::KeyExists(kept));
    // The parent Accounts key stays even after children are removed.
    EXPECT_TRUE(TestStore::KeyExists(QStringLiteral("Facebook\\Accounts")));

    // Deleting again reports the accounts gone and touches nothing else.
    EXPECT_FALSE(DeleteWizardFacebookAccounts(platform::SettingsDatabase::ForCurrentThread(),
                                              reaction.failedFacebookAccounts));
    EXPECT_TRUE(TestStore::KeyExists(kept));
}

}  // namespace
