/*
 * Builds the first wizard page and reads it back. The page has three output check boxes, with
 * dimming indented under the desktop background, and six source check boxes below. Only the
 * outputs and Facebook start checked. WriteTo copies each box's state into its WizardPlan field.
 * ReadingOrder follows the layout's order from top to bottom, leaving out the two labels.
 */
#include "WizardSourcesPage.h"

#include "WizardControls.h"

#include <QBoxLayout>

WizardSourcesPage::WizardSourcesPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetSources"));
    QLabel* welcome = WizardText("LabelWelcome", this);
    m_desktopBackground = WizardCheckBox("CheckBoxUseAsDesktopBackground", true, this);
    m_dim = WizardCheckBox("CheckBoxDesktopBackgroundDim", true, this);
    m_screenSaver = WizardCheckBox("CheckBoxUseAsScreensaver", true, this);
    QLabel* sources = WizardText("LabelSelectSources", this);
    m_facebook = WizardCheckBox("CheckBoxSelectFacebook", true, this);
    m_instagram = WizardCheckBox("CheckBoxSelectInstagram", false, this);
    m_twitter = WizardCheckBox("CheckBoxSelectTwitter", false, this);
    m_pinterest = WizardCheckBox("CheckBoxSelectPinterest", false, this);
    m_rss = WizardCheckBox("CheckBoxSelectRSS", false, this);
    m_computerPhotos = WizardCheckBox("CheckBoxSelectComputerPhotos", false, this);
    // Dimming belongs to the desktop background.
    connect(m_desktopBackground, &QCheckBox::toggled, m_dim, &QWidget::setEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(welcome);
    // Half a line of the font's height separates the groups, so the gap scales with the font.
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(m_desktopBackground);
    auto* dimRow = new QHBoxLayout;
    // An indent of one and a half line heights places the dim box visibly under the desktop
    // background box.
    dimRow->addSpacing(fontMetrics().height() * 3 / 2);
    dimRow->addWidget(m_dim);
    layout->addLayout(dimRow);
    layout->addWidget(m_screenSaver);
    layout->addSpacing(fontMetrics().height() / 2);
    layout->addWidget(sources);
    // This order sets the order on the page and matches ReadingOrder.
    for (QCheckBox* source :
         {m_facebook, m_instagram, m_twitter, m_pinterest, m_rss, m_computerPhotos})
        layout->addWidget(source);
    layout->addStretch(1);
}

void WizardSourcesPage::WriteTo(WizardPlan& plan) const {
    plan.desktopBackground = m_desktopBackground->isChecked();
    // The dim state is copied even when the desktop background is unchecked; WizardFinish reads it
    // only when the desktop background is chosen.
    plan.dimDesktopBackground = m_dim->isChecked();
    plan.screenSaver = m_screenSaver->isChecked();
    // Facebook and Instagram are structs with a selected flag, while the other sources are plain
    // bools.
    plan.facebook.selected = m_facebook->isChecked();
    plan.instagram.selected = m_instagram->isChecked();
    plan.twitter = m_twitter->isChecked();
    plan.pinterest = m_pinterest->isChecked();
    plan.rss = m_rss->isChecked();
    plan.computerPhotos = m_computerPhotos->isChecked();
}

QWidgetList WizardSourcesPage::ReadingOrder() const {
    return {m_desktopBackground, m_dim,       m_screenSaver, m_facebook,      m_instagram,
            m_twitter,           m_pinterest, m_rss,         m_computerPhotos};
}
