/*
 * Builds the Instagram page: photo modes, what to show, a tag list with add and remove buttons,
 * and the account list. The controls carry the object names that their translated captions are
 * looked up by. WriteTo copies the choices and the tags into the plan. InsertTag is how the tag
 * window's picks arrive, and the wizard refills the accounts through ShowAccounts. ReadingOrder
 * gives the focus chain, starting at the spin box.
 */
#include "WizardInstagramPage.h"

#include "WizardControls.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpinBox>

WizardInstagramPage::WizardInstagramPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetInstagram"));
    QLabel* title = WizardText("LabelInstagramTitle", this);
    auto* modesCaption = WizardNamed<QLabel>("LabelInstagramSubFramePhotoModes", this);
    m_photoModes = WizardNamed<QSpinBox>("SpinEditInstagramSubFramePhotoModes", this);
    // From 1 to 3 photo modes, starting at the highest.
    m_photoModes->setRange(1, 3);
    m_photoModes->setValue(3);
    modesCaption->setBuddy(m_photoModes);
    m_allInOne = WizardCheckBox("CheckBoxInstagramAllInSingleSubFrame", true, this);
    m_popular = WizardCheckBox("CheckBoxInstagramShowPopular", true, this);
    m_feed = WizardCheckBox("CheckBoxInstagramShowFeed", true, this);
    m_showTags = WizardCheckBox("CheckBoxInstagramShowTags", true, this);
    m_tags = WizardNamed<QListWidget>("ListBoxInstagramTags", this);
    m_addTag = WizardNamed<QPushButton>("ButtonInstagramTagsAdd", this);
    m_removeTag = WizardNamed<QPushButton>("ButtonInstagramTagsRemove", this);
    auto* accountsCaption = WizardNamed<QLabel>("LabelInstagramAccounts", this);
    m_accounts = WizardList("ListBoxInstagramAccountsList", accountsCaption, this);
    m_addAccount = WizardNamed<QPushButton>("ButtonInstagramAddAccount", this);
    // None of the three is auto-default, so Enter keeps going to the dialog's default button.
    for (QPushButton* button : {m_addTag, m_removeTag, m_addAccount}) button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto* modes = new QHBoxLayout;
    modes->addWidget(modesCaption);
    modes->addWidget(m_photoModes);
    modes->addStretch(1);
    layout->addLayout(modes);
    for (QCheckBox* box : {m_allInOne, m_popular, m_feed, m_showTags}) layout->addWidget(box);
    auto* tags = new QHBoxLayout;
    tags->addWidget(m_tags, 1);
    auto* tagButtons = new QVBoxLayout;
    tagButtons->addWidget(m_addTag);
    tagButtons->addWidget(m_removeTag);
    // The stretch keeps both buttons at the top, beside the tag list.
    tagButtons->addStretch(1);
    tags->addLayout(tagButtons);
    // The tag row and the account list share the spare height equally.
    layout->addLayout(tags, 1);
    layout->addWidget(accountsCaption);
    layout->addWidget(m_accounts, 1);
    layout->addWidget(m_addAccount, 0, Qt::AlignLeft);
}

void WizardInstagramPage::WriteTo(WizardPlan& plan) const {
    WizardPlan::Instagram& instagram = plan.instagram;
    instagram.photoModes = m_photoModes->value();
    instagram.allInOne = m_allInOne->isChecked();
    instagram.popular = m_popular->isChecked();
    instagram.feed = m_feed->isChecked();
    // tags is the check box; tagList holds the rows in their current order, newest first, since
    // InsertTag adds at row 0.
    instagram.tags = m_showTags->isChecked();
    instagram.tagList = WizardListTexts(m_tags);
}

void WizardInstagramPage::ShowAccounts(const QStringList& texts) {
    m_accounts->clear();
    m_accounts->addItems(texts);
}

void WizardInstagramPage::InsertTag(const QString& tag) {
    // An empty tag is ignored.
    if (tag.isEmpty()) return;
    for (const QString& listed : WizardListTexts(m_tags))
        if (listed.toLower() == tag.toLower()) return;
    // Row 0, so the latest tag shows at the top.
    m_tags->insertItem(0, tag);
}

QWidgetList WizardInstagramPage::ReadingOrder() const {
    // Labels are left out, since they take no focus.
    return {m_photoModes, m_allInOne, m_popular,   m_feed,     m_showTags,
            m_tags,       m_addTag,   m_removeTag, m_accounts, m_addAccount};
}
