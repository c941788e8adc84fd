#include "WizardPageFlow.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using Page = WizardPage;

// Chooses the sources named by the letters: f Facebook, i Instagram, t Twitter, p Pinterest,
// r RSS, c computer photos.
WizardPlan Choosing(const char* letters) {
    WizardPlan plan;
    const QString chosen = QString::fromLatin1(letters);
    plan.facebook.selected = chosen.contains(QLatin1Char('f'));
    plan.instagram.selected = chosen.contains(QLatin1Char('i'));
    plan.twitter = chosen.contains(QLatin1Char('t'));
    plan.pinterest = chosen.contains(QLatin1Char('p'));
    plan.rss = chosen.contains(QLatin1Char('r'));
    plan.computerPhotos = chosen.contains(QLatin1Char('c'));
    return plan;
}

struct FlowCase {
    const char* chosen;
    Page from;
    std::optional<Page> next;  // none: finish
    Page previous;
};

class WizardPageFlowCases : public testing::TestWithParam<FlowCase> {};

TEST_P(WizardPageFlowCases, NextAndPreviousSkipThePagesOfSourcesNotChosen) {
    const FlowCase& c = GetParam();
    const WizardPlan plan = Choosing(c.chosen);
    EXPECT_EQ(WizardPageFlow::Next(plan, c.from), c.next);
    EXPECT_EQ(WizardPageFlow::Previous(plan, c.from), c.previous);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, WizardPageFlowCases,
    testing::Values(
        // Every source chosen: each page leads to its neighbour.
        FlowCase{"fitprc", Page::First, Page::Facebook, Page::First},
        FlowCase{"fitprc", Page::Facebook, Page::Instagram, Page::First},
        FlowCase{"fitprc", Page::Instagram, Page::Twitter, Page::Facebook},
        FlowCase{"fitprc", Page::Twitter, Page::Pinterest, Page::Instagram},
        FlowCase{"fitprc", Page::Pinterest, Page::Rss, Page::Twitter},
        FlowCase{"fitprc", Page::Rss, Page::ComputerPhotos, Page::Pinterest},
        FlowCase{"fitprc", Page::ComputerPhotos, std::nullopt, Page::Rss},
        // Gaps are skipped both ways; a lone source goes back to the first page.
        FlowCase{"fr", Page::First, Page::Facebook, Page::First},
        FlowCase{"fr", Page::Facebook, Page::Rss, Page::First},
        FlowCase{"fr", Page::Rss, std::nullopt, Page::Facebook},
        FlowCase{"c", Page::First, Page::ComputerPhotos, Page::First},
        FlowCase{"c", Page::ComputerPhotos, std::nullopt, Page::First},
        FlowCase{"it", Page::Twitter, std::nullopt, Page::Instagram},
        // A source unchosen after its page was visited: the page still leads on and back.
        FlowCase{"p", Page::Instagram, Page::Pinterest, Page::First},
        // Nothing chosen: the first page finishes (its own check stops that first).
        FlowCase{"", Page::First, std::nullopt, Page::First}));

TEST(WizardPageFlow, ButtonsAreOffWhereTheyLeadNowhere) {
    struct {
        Page page;
        bool previous;
        bool next;
    } const cases[] = {
        {Page::First, false, true},
        {Page::Facebook, true, true},
        {Page::ComputerPhotos, true, true},
        {Page::Loading, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WizardPageFlow::PreviousEnabled(c.page), c.previous) << int(c.page);
        EXPECT_EQ(WizardPageFlow::NextEnabled(c.page), c.next) << int(c.page);
    }
}

}  // namespace
