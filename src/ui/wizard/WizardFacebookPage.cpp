/*
 * Builds the Facebook page's controls with the object names that their translated captions are
 * looked up by, and lays them out top to bottom. WriteTo copies the choices into the plan. The
 * wizard fills the account list through ShowAccounts and reaches the list and the add button
 * through the accessors. ReadingOrder gives the focus chain, starting at the birthdays box.
 */
#include "WizardFacebookPage.h"

#include "WizardControls.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpinBox>

WizardFacebookPage::WizardFacebookPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetFacebook"));
    QLabel* title = WizardText("LabelFacebookTitle", this);
    m_birthdays = WizardCheckBox("CheckBoxFacebookShowBirthdays", true, this);
    auto* modesCaption = WizardNamed<QLabel>("LabelFacebookSubFramePhotoModes", this);
    m_photoModes = WizardNamed<QSpinBox>("SpinEditFacebookSubFramePhotoModes", this);
    // From 1 to 3 photo modes, starting at the highest.
    m_photoModes->setRange(1, 3);
    m_photoModes->setValue(3);
    // The caption's mnemonic moves the focus to the spin box.
    modesCaption->setBuddy(m_photoModes);
    m_allInOne = WizardCheckBox("CheckBoxFacebookAllInSingleSubFrame", true, this);
    m_me = WizardCheckBox("CheckBoxFacebookMe", false, this);
    m_meTagged = WizardCheckBox("CheckBoxFacebookMeTagged", true, this);
    m_friends = WizardCheckBox("CheckBoxFacebookFriends", true, this);
    m_friendsTagged = WizardCheckBox("CheckBoxFacebookFriendsTagged", false, this);
    auto* accountsCaption = WizardNamed<QLabel>("LabelFacebookAccounts", this);
    m_accounts = WizardList("ListBoxFacebookAccountsList", accountsCaption, this);
    m_addAccount = WizardNamed<QPushButton>("ButtonFacebookAddAccount", this);
    // Not auto-default, so Enter still goes to the dialog's default button even while this one has
    // the focus.
    m_addAccount->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(m_birthdays);
    auto* modes = new QHBoxLayout;
    modes->addWidget(modesCaption);
    modes->addWidget(m_photoModes);
    modes->addStretch(1);
    layout->addLayout(modes);
    for (QCheckBox* box : {m_allInOne, m_me, m_meTagged, m_friends, m_friendsTagged})
        layout->addWidget(box);
    layout->addWidget(accountsCaption);
    // Stretch 1: the account list takes the spare height.
    layout->addWidget(m_accounts, 1);
    layout->addWidget(m_addAccount, 0, Qt::AlignLeft);
}

// The account list is not written; every plan field other than these seven is left as it was.
void WizardFacebookPage::WriteTo(WizardPlan& plan) const {
    WizardPlan::Facebook& facebook = plan.facebook;
    facebook.birthdays = m_birthdays->isChecked();
    facebook.photoModes = m_photoModes->value();
    facebook.allInOne = m_allInOne->isChecked();
    facebook.me = m_me->isChecked();
    facebook.meTagged = m_meTagged->isChecked();
    facebook.friends = m_friends->isChecked();
    facebook.friendsTagged = m_friendsTagged->isChecked();
}

void WizardFacebookPage::ShowAccounts(const QStringList& texts) {
    // Replaces the whole list, keeping the order of texts.
    m_accounts->clear();
    m_accounts->addItems(texts);
}

QWidgetList WizardFacebookPage::ReadingOrder() const {
    // Labels are left out, since they take no focus.
    return {m_birthdays, m_photoModes,    m_allInOne, m_me,        m_meTagged,
            m_friends,   m_friendsTagged, m_accounts, m_addAccount};
}
