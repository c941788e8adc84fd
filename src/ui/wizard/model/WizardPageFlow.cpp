/*
 * Finds the pages that Previous and Next lead to by walking the source pages in enum order and
 * skipping those whose source the plan leaves unchosen. The first and loading pages never count as
 * chosen sources.
 */
#include "WizardPageFlow.h"

namespace WizardPageFlow {

namespace {

constexpr WizardPage SourcePages[] = {
    WizardPage::Facebook,  WizardPage::Instagram, WizardPage::Twitter,
    WizardPage::Pinterest, WizardPage::Rss,       WizardPage::ComputerPhotos,
};

}  // namespace

bool IsSelected(const WizardPlan& plan, WizardPage page) {
    switch (page) {
        case WizardPage::Facebook:
            return plan.facebook.selected;
        case WizardPage::Instagram:
            return plan.instagram.selected;
        case WizardPage::Twitter:
            return plan.twitter;
        case WizardPage::Pinterest:
            return plan.pinterest;
        case WizardPage::Rss:
            return plan.rss;
        case WizardPage::ComputerPhotos:
            return plan.computerPhotos;
        case WizardPage::First:
        case WizardPage::Loading:
            return false;
    }
    return false;
}

WizardPage Previous(const WizardPlan& plan, WizardPage page) {
    WizardPage previous = WizardPage::First;
    for (WizardPage source : SourcePages) {
        // The list is in enum order, so the walk can stop at the page itself; from Rss, with
        // Facebook and Twitter chosen, Previous gives Twitter.
        if (source >= page) break;
        if (IsSelected(plan, source)) previous = source;
    }
    return previous;
}

std::optional<WizardPage> Next(const WizardPlan& plan, WizardPage page) {
    for (WizardPage source : SourcePages) {
        // From the first page this gives the first chosen source; from the last chosen one, or
        // from Loading, it gives none.
        if (source > page && IsSelected(plan, source)) return source;
    }
    return std::nullopt;
}

bool PreviousEnabled(WizardPage page) {
    return page != WizardPage::First && page != WizardPage::Loading;
}

bool NextEnabled(WizardPage page) {
    return page != WizardPage::Loading;
}

}  // namespace WizardPageFlow
