/*
 * Decides what pressing Next does on each wizard page. It tests the plan and the account lists in
 * a fixed order and returns the first reaction that stops the user, or a default GoOn reaction
 * when all checks pass. Small builders make message, note and question reactions from a message
 * key. The Facebook check may also collect the loaded accounts whose last check failed into a
 * delete question that names them.
 */
#include "WizardNextCheck.h"

namespace WizardNextCheck {

namespace {

WizardNextReaction Stay(WizardNextReaction::Kind kind, const char* key) {
    WizardNextReaction reaction;
    reaction.kind = kind;
    reaction.messageKey = QString::fromLatin1(key);
    return reaction;
}

// A question whose Yes runs the given action; defaultYes stays true, and No stays on the page
// unless the caller sets goOnWhenNo.
WizardNextReaction Ask(const char* key, WizardNextReaction::YesAction yes) {
    WizardNextReaction reaction = Stay(WizardNextReaction::Kind::Question, key);
    reaction.yes = yes;
    return reaction;
}

// With both outputs off, this message comes before the sources are looked at, so it wins when
// everything is off.
WizardNextReaction CheckFirst(const WizardPlan& plan) {
    if (!plan.desktopBackground && !plan.screenSaver)
        return Stay(WizardNextReaction::Kind::Message, SelectConfigurationKey);
    const bool anySource = plan.facebook.selected || plan.instagram.selected || plan.twitter ||
                           plan.pinterest || plan.rss || plan.computerPhotos;
    if (!anySource) return Stay(WizardNextReaction::Kind::Message, SelectSourcesKey);
    return {};
}

// Deleting an account is not undone by anything, so the user is asked first and the answer
// defaults to keeping it; an account kept goes on into the configuration.
WizardNextReaction AskToDeleteFailed(const TFacebookAccounts& loaded) {
    WizardNextReaction reaction = Ask(InvalidFacebookAccountsDeleteKey,
                                      WizardNextReaction::YesAction::DeleteFailedFacebookAccounts);
    reaction.defaultYes = false;
    reaction.goOnWhenNo = true;
    QStringList names;
    for (const TFacebookAccount& account : loaded) {
        if (!FailedItsCheck(account)) continue;
        reaction.failedFacebookAccounts.append(account.uid);
        names.append(account.name.isEmpty() ? QString::number(quint64(account.uid)) : account.name);
    }
    // For an account named Anna and one with uid 7 and no name, the line reads "<#names>=Anna, 7".
    reaction.placeholders = {QStringLiteral("<#names>=") + names.join(QStringLiteral(", "))};
    return reaction;
}

WizardNextReaction CheckFacebook(const WizardPlan& plan, const WizardAccountState& accounts) {
    // A missing account asks to sign in before the chosen types are looked at, because types
    // without an account fetch nothing.
    if (accounts.facebookListed == 0)
        return Ask(NoFacebookAccountKey, WizardNextReaction::YesAction::FacebookSignIn);
    const WizardPlan::Facebook& facebook = plan.facebook;
    if (!facebook.birthdays && !facebook.me && !facebook.meTagged && !facebook.friends &&
        !facebook.friendsTagged)
        return Stay(WizardNextReaction::Kind::Note, NoFacebookTypeKey);
    // One failed account is enough to ask, but the question then lists every failed account in the
    // loaded list.
    for (const TFacebookAccount& account : accounts.facebookLoaded) {
        if (FailedItsCheck(account)) return AskToDeleteFailed(accounts.facebookLoaded);
    }
    return {};
}

WizardNextReaction CheckInstagram(const WizardPlan& plan, const WizardAccountState& accounts) {
    if (accounts.instagramListed == 0)
        return Ask(NoInstagramAccountKey, WizardNextReaction::YesAction::InstagramSignIn);
    const WizardPlan::Instagram& instagram = plan.instagram;
    if (!instagram.popular && !instagram.feed && !instagram.tags)
        return Stay(WizardNextReaction::Kind::Note, NoInstagramTypeKey);
    // Tags alone with an empty tag list would fetch nothing, so suggestions are offered; with
    // popular or feed also on, an empty tag list passes.
    if (instagram.tags && !instagram.popular && !instagram.feed && instagram.tagList.isEmpty())
        return Ask(NoInstagramTagsKey, WizardNextReaction::YesAction::InstagramTagSuggest);
    return {};
}

}  // namespace

bool FailedItsCheck(const TFacebookAccount& account) {
    return !account.friends_received && !account.no_answer;
}

WizardNextReaction Check(WizardPage page, const WizardPlan& plan,
                         const WizardAccountState& accounts) {
    switch (page) {
        case WizardPage::First:
            return CheckFirst(plan);
        case WizardPage::Facebook:
            return CheckFacebook(plan, accounts);
        case WizardPage::Instagram:
            return CheckInstagram(plan, accounts);
        case WizardPage::Twitter:
            // Twitter has no types to choose, so only a missing account stops it.
            if (accounts.twitterListed == 0)
                return Ask(NoTwitterAccountKey, WizardNextReaction::YesAction::TwitterSignIn);
            return {};
        case WizardPage::Pinterest:
        case WizardPage::Rss:
        case WizardPage::ComputerPhotos:
        case WizardPage::Loading:
            return {};
    }
    // Reached only for a value outside the listed pages; such a page goes on.
    return {};
}

}  // namespace WizardNextCheck
