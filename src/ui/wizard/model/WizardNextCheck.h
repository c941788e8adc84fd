#pragma once

#include "FacebookRecords.h"
#include "WizardPageFlow.h"
#include "WizardPlan.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the account lists hold when Next is pressed: the accounts each page lists (from the
// store) and the Facebook accounts the program has loaded, with the result of their last check.
struct WizardAccountState {
    int facebookListed = 0;
    int instagramListed = 0;
    int twitterListed = 0;
    TFacebookAccounts facebookLoaded;
};

// What the window does when Next is pressed on a page.
struct WizardNextReaction {
    enum class Kind {
        GoOn,      // the checks pass: move to the next page or finish
        Message,   // a plain message; stay
        Note,      // an information with OK; stay
        Question,  // Yes and No; Yes runs yes, No stays unless goOnWhenNo
    };
    enum class YesAction {
        None,
        FacebookSignIn,
        InstagramSignIn,
        TwitterSignIn,
        InstagramTagSuggest,
        // Delete the keys of failedFacebookAccounts (WizardFacebookAccountRemoval), rebuild the
        // list and reload the Facebook accounts; then stay.
        DeleteFailedFacebookAccounts,
    };

    Kind kind = Kind::GoOn;
    QString messageKey;
    QStringList placeholders;  // "<#name>=value" lines for the message
    YesAction yes = YesAction::None;
    bool defaultYes = true;
    bool goOnWhenNo = false;
    QList<qint64> failedFacebookAccounts;

    bool operator==(const WizardNextReaction&) const = default;
};

// The checks of Next, in the order the user meets them on each page.
namespace WizardNextCheck {

inline constexpr const char* SelectConfigurationKey = "TFormWizard.Message.SelectConfiguration";
inline constexpr const char* SelectSourcesKey = "TFormWizard.Message.SelectSources";
inline constexpr const char* NoFacebookAccountKey = "TFormWizard.Message.WizardNoFacebookAccount";
inline constexpr const char* NoFacebookTypeKey = "TFormWizard.Message.WizardNoFacebookType";
// Asks before accounts whose last check failed are deleted; placeholder "<#names>".
inline constexpr const char* InvalidFacebookAccountsDeleteKey =
    "TFormWizard.Message.WizardInvalidFacebookAccountsDelete";
inline constexpr const char* NoInstagramAccountKey = "TFormWizard.Message.WizardNoInstagramAccount";
inline constexpr const char* NoInstagramTypeKey = "TFormWizard.Message.WizardNoInstagramType";
inline constexpr const char* NoInstagramTagsKey = "TFormWizard.Message.WizardNoInstagramTags";
inline constexpr const char* NoTwitterAccountKey = "TFormWizard.Message.WizardNoTwitterAccount";

// A loaded account failed its last check when its friends request brought neither a friend list
// nor an empty answer.
bool FailedItsCheck(const TFacebookAccount& account);

WizardNextReaction Check(WizardPage page, const WizardPlan& plan,
                         const WizardAccountState& accounts);

}  // namespace WizardNextCheck
