/*
 * Shows the signed-in accounts with one add button per service and a Remove button. Reload
 * rebuilds the list widget and m_entries together from the model, so row n of the list is
 * m_entries[n]. Adding asks the data module for a sign-in; the list is rebuilt when the module
 * reports accountAdded. Remove, reached by the button or the Delete key, asks for confirmation,
 * then tells the model and reloads.
 */
#include "AccountsPage.h"

#include "ConfirmQuestion.h"
#include "ProductLikePrompt.h"
#include "TDM.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Whether the data module holds the Facebook account as unusable: its last friends request
// brought neither a list nor a failure to answer.
bool FacebookUnusable(TDM& dm, const QString& uid) {
    // Compares the uid as text; the first matching account decides, e.g. friends_received false
    // and no_answer false give true. An unknown uid gives false.
    for (const TFacebookAccount& account : dm.Accounts().Facebook())
        if (QString::number(account.uid) == uid)
            return !account.friends_received && !account.no_answer;
    return false;
}

}  // namespace

AccountsPage::AccountsPage(TDM& dm, QWidget* parent)
    : QWidget(parent),
      m_dm(dm),
      m_model([&dm](const QString& key) { return dm.Translate(key); },
              [&dm](const QString& uid) { return FacebookUnusable(dm, uid); }),
      m_list(new QListWidget(this)) {
    m_list->setObjectName(QStringLiteral("ListBoxAccountsList"));
    // The filter catches Delete on the list; see eventFilter.
    m_list->installEventFilter(this);
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("LabelAccountsList"));
    // The buddy lets the label's shortcut move focus to the list.
    label->setBuddy(m_list);

    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, SignInService> adds[] = {
        {"ButtonAccountsAddFacebook", SignInService::Facebook},
        {"ButtonAccountsAddInstagram", SignInService::Instagram},
        {"ButtonAccountsAddTwitter", SignInService::Twitter}};
    for (const auto& [name, service] : adds) {
        auto* add = new QPushButton(this);
        add->setObjectName(QLatin1String(name));
        connect(add, &QPushButton::clicked, this,
                [&dm, service = service] { dm.RequestAccountSignIn(service); });
        buttons->addWidget(add);
    }
    auto* remove = new QPushButton(this);
    remove->setObjectName(QStringLiteral("ButtonAccountsRemove"));
    connect(remove, &QPushButton::clicked, this, &AccountsPage::Remove);
    buttons->addWidget(remove);
    buttons->addStretch();

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(label);
    listColumn->addWidget(m_list);
    auto* row = new QHBoxLayout;
    row->addLayout(listColumn, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    connect(&dm, &TDM::accountAdded, this, [this](SignInService service, const QString& id) {
        // Reload runs for every service before the Facebook-only question below.
        Reload();
        // A window opened over the settings (the wizard) asks on its own: one sign-in, one
        // question.
        QWidget* modal = QApplication::activeModalWidget();
        // The question comes only when no modal window is open or the modal is this page's own
        // window.
        if (service == SignInService::Facebook && (!modal || modal == window()))
            AskForProductLike(this, m_dm, id);
    });
}

void AccountsPage::Reload() {
    // The entries are rebuilt together with the list items, which keeps row indexes and m_entries
    // in step.
    m_entries = m_model.Entries();
    m_list->clear();
    for (const AccountListEntry& entry : m_entries) m_list->addItem(entry.text);
}

void AccountsPage::Remove() {
    const int row = m_list->currentRow();
    // A current row can exist without being selected; Remove then does nothing, as it does for a
    // row outside m_entries.
    if (row < 0 || row >= m_entries.size() || !m_list->currentItem()->isSelected()) return;
    // Copied, because Reload below replaces m_entries.
    const AccountListEntry entry = m_entries[row];
    // Declining the question leaves both the model and the list unchanged.
    if (!ConfirmQuestion(this, m_dm.Identity().applicationTitle,
                         m_dm.Translate(QStringLiteral("TFormSettings.RemoveAccount.Caption"),
                                        {QStringLiteral("<#account>=") + entry.text})))
        return;
    m_model.Remove(entry);
    Reload();
}

bool AccountsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        Remove();
        // Returning true keeps the list itself from also handling the Delete key.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
