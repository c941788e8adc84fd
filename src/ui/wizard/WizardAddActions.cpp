/*
 * Carries out the wizard's add actions: each one asks the user through an input box, the folder
 * chooser, a confirmation or the tag window, checks the answer, and appends it to the page it was
 * handed. Pinterest and feed addresses go through BusyWork, which runs the check on a worker under
 * the shared time-out. Its finish callback reaches the page only through a QPointer, so a page
 * destroyed meanwhile is skipped. The chooser and the asker start as the two Qt dialogs below and
 * are always called through the replaceable members, so tests can answer them.
 */
#include "WizardAddActions.h"

#include "BusyWork.h"
#include "ComputerPhotosSourceModel.h"
#include "ConfirmQuestion.h"
#include "PinterestLookup.h"
#include "RssFeedCheck.h"
#include "TDM.h"
#include "TFormInstagramTagsSuggest.h"
#include "WizardInstagramPage.h"
#include "WizardListPage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>

namespace {

// The default folder chooser; QFileDialog gives an empty string on cancel, which AddComputerFolder
// treats as no choice.
QString ChooseFolderInDialog(QWidget* parent, const QString& start) {
    return QFileDialog::getExistingDirectory(parent, QString(), start);
}

// The default text asker: a cancel gives none, while an accepted empty entry gives an empty
// string, which AskAddress also drops.
std::optional<QString> AskTextInBox(QWidget* parent, const QString& caption,
                                    const QString& prompt) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, QString(), &accepted);
    if (!accepted) return std::nullopt;
    return text;
}

}  // namespace

WizardAddActions::WizardAddActions(TDM& dm, QWidget* window)
    : QObject(window),
      m_dm(dm),
      m_window(window),
      m_chooseFolder(&ChooseFolderInDialog),
      m_askText(&AskTextInBox) {}

QString WizardAddActions::Text(const QString& suffix, const QStringList& placeholders) const {
    return m_dm.Translate(QStringLiteral("TFormWizard.") + suffix, placeholders);
}

void WizardAddActions::ShowError(const QString& text) {
    QMessageBox::critical(m_window, m_window->windowTitle(), text);
}

void WizardAddActions::SignIn(SignInService service) {
    m_dm.RequestAccountSignIn(service);
}

void WizardAddActions::AddInstagramTag(WizardInstagramPage& page) {
    // Reloaded before reading, so that an account a sign-in process has just added is seen.
    m_dm.ReloadInstagramAccounts();
    const TInstagramAccounts& accounts = m_dm.Accounts().Instagram();
    if (accounts.isEmpty()) {
        if (AskQuestion(m_window, m_window->windowTitle(),
                        Text(QStringLiteral("Message.WizardNoInstagramAccount")), true))
            SignIn(SignInService::Instagram);
        return;
    }
    // exec() below is modal, so the callback that reaches page by reference runs only during this
    // call; the last account in the list is the one used.
    TFormInstagramTagsSuggest tags(m_dm, accounts.last(), m_window);
    tags.SetTagCallback([&page](const QString& tag) { page.InsertTag(tag); });
    tags.move(m_window->pos());
    // Out of view, so that the tag window is the one the user sees; the wizard is not in a
    // nested loop of its own, so hiding it does not end it.
    m_window->hide();
    tags.exec();
    // Shown, raised and activated again, so the wizard takes the focus back once the tag window
    // closes.
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void WizardAddActions::RemoveInstagramTag(WizardInstagramPage& page) {
    // Nothing is removed unless a row is both current and selected; a current row whose selection
    // was cleared is ignored.
    const QListWidgetItem* item = page.Tags()->currentItem();
    if (!item || !item->isSelected()) return;
    if (!ConfirmQuestion(m_window, m_window->windowTitle(),
                         Text(QStringLiteral("RemoveInstagramTag.Caption"),
                              {QStringLiteral("<#tag>=") + item->text()})))
        return;
    // takeItem detaches the row and hands it back, so delete frees it.
    delete page.Tags()->takeItem(page.Tags()->row(item));
}

// prefix picks the translation keys: "rss" asks with TFormWizard.rss.message.caption and
// TFormWizard.rss.message.prompt. A blank or whitespace-only answer counts as a cancel, and the
// answer is returned trimmed.
std::optional<QString> WizardAddActions::AskAddress(const QString& prefix) {
    const std::optional<QString> typed =
        m_askText(m_window, Text(prefix + QStringLiteral(".message.caption")),
                  Text(prefix + QStringLiteral(".message.prompt")));
    if (!typed || typed->trimmed().isEmpty()) return std::nullopt;
    return typed->trimmed();
}

void WizardAddActions::AddPinterestBoard(WizardListPage& page) {
    const std::optional<QString> address = AskAddress(QStringLiteral("pinterest"));
    if (!address) return;
    // One time-out bounds both the busy bar and the lookup itself, which receives it in
    // milliseconds (20000 by default).
    const int timeoutMs = int(m_busyTimeout.count());
    QPointer<WizardListPage> target(&page);
    BusyWork::Run<std::optional<PinterestPaths>>(
        m_window,
        {.label = Text(QStringLiteral("pinterest.LookingUp")),
         .cancel = Text(QStringLiteral("busy.Cancel"))},
        m_busyTimeout,
        [address = *address, userAgent = m_dm.Identity().browserUserAgent,
         timeoutMs](const std::atomic<bool>& stop) {
            return LookUpPinterestAddress(address, userAgent,
                                          {.totalTimeoutMs = timeoutMs, .stopFlag = &stop});
        },
        [this, target](BusyOutcome outcome, const std::optional<PinterestPaths>& found) {
            if (outcome == BusyOutcome::Cancelled || !target) return;
            if (!found) return ShowError(Text(QStringLiteral("pinterest.InvalidURL.Caption")));
            // Both the board and the pinner are listed, each skipped when empty or already
            // present.
            target->AppendUnlessListed(found->board);
            target->AppendUnlessListed(found->pinner);
        });
}

void WizardAddActions::AddRssFeed(WizardListPage& page) {
    const std::optional<QString> address = AskAddress(QStringLiteral("rss"));
    if (!address) return;
    const int timeoutMs = int(m_busyTimeout.count());
    QPointer<WizardListPage> target(&page);
    BusyWork::Run<bool>(
        m_window,
        {.label = Text(QStringLiteral("rss.Checking")),
         .cancel = Text(QStringLiteral("busy.Cancel"))},
        m_busyTimeout,
        [address = *address, userAgent = m_dm.Identity().versionedTitle,
         timeoutMs](const std::atomic<bool>& stop) {
            return CheckRSSFeed(address, QString(), QString(), userAgent, timeoutMs, &stop);
        },
        [this, target, address = *address](BusyOutcome outcome, const bool& isFeed) {
            if (outcome == BusyOutcome::Cancelled || !target) return;
            // Any outcome other than Done or Cancelled, such as a time-out, is reported the same
            // way as an address that is not a feed.
            if (outcome != BusyOutcome::Done || !isFeed)
                return ShowError(Text(QStringLiteral("rss.InvalidURL.Caption")));
            // The trimmed address as typed is listed.
            target->AppendUnlessListed(address);
        });
}

void WizardAddActions::AddComputerFolder(WizardListPage& page) {
    const QString chosen = m_chooseFolder(m_window, ComputerPhotosSourceModel::FolderPickerStart());
    // Empty means cancelled; a path that is not an existing folder is dropped as well.
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) return;
    // Normalized so that AppendUnlessListed compares like forms: "C:/Photos/./Trips/" becomes
    // "C:/Photos/Trips", and on Windows "C:\Photos\Trips".
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(chosen));
    try {
        ComputerPhotosSourceModel::WriteLastImageDir(folder);
    } catch (const platform::StoreError&) {
        // Only where the chooser starts next time: the folder is listed all the same.
    }
    page.AppendUnlessListed(folder);
}
