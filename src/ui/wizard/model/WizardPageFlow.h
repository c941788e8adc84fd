#pragma once

#include "WizardPlan.h"

#include <optional>

// The wizard's pages in the order the buttons walk them.
enum class WizardPage {
    First,
    Facebook,
    Instagram,
    Twitter,
    Pinterest,
    Rss,
    ComputerPhotos,
    Loading,
};

// Which page Previous and Next lead to. A source page takes part when its source is chosen on the
// first page; the others are skipped.
namespace WizardPageFlow {

bool IsSelected(const WizardPlan& plan, WizardPage page);
// The nearest chosen source page before the page, else the first page.
WizardPage Previous(const WizardPlan& plan, WizardPage page);
// The nearest chosen source page after the page; none when the wizard finishes from here.
std::optional<WizardPage> Next(const WizardPlan& plan, WizardPage page);
// The first page has nothing before it; the loading page takes no more answers.
bool PreviousEnabled(WizardPage page);
bool NextEnabled(WizardPage page);

}  // namespace WizardPageFlow
