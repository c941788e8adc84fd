/*
 * Builds the loading page's hooks as lambdas over the data module. Each one reads dm afresh on
 * every call, so dm must outlive the hooks; only the plan's two service choices are copied in.
 */
#include "WizardDataModuleHooks.h"

#include "DataSourceDisplayText.h"
#include "TDM.h"

#include <algorithm>

WizardLoadingHooks DataModuleLoadingHooks(TDM& dm, const WizardPlan& plan) {
    WizardLoadingHooks hooks;
    hooks.accountsLoading = [&dm, facebook = plan.facebook.selected,
                             instagram = plan.instagram.selected] {
        // Generic, so that one test serves both account types.
        const auto refreshing = [](const auto& account) { return account.refreshing; };
        const TFacebookAccounts& facebookAccounts = dm.Accounts().Facebook();
        const TInstagramAccounts& instagramAccounts = dm.Accounts().Instagram();
        return (facebook &&
                std::any_of(facebookAccounts.begin(), facebookAccounts.end(), refreshing)) ||
               (instagram &&
                std::any_of(instagramAccounts.begin(), instagramAccounts.end(), refreshing));
    };
    hooks.refreshSources = [&dm] {
        dm.DataSources().MarkDataSourcesInUse();
        dm.DataSources().RefreshDueDataSources();
    };
    hooks.sourceReady = [&dm](const QString& source) {
        const TDataSourceList* entry = dm.DataSources().Find(source);
        // A source that the scheduler does not list yet counts as not ready.
        return entry && !entry->busy;
    };
    hooks.displayText = [&dm](const QString& source) {
        const std::optional<DataSourceDescription> description = DataSourceDisplayText(
            source, true, [&dm](const QString& key) { return dm.Translate(key); });
        // Falls back to the raw source string when it has no description.
        return description ? description->text : source;
    };
    return hooks;
}
