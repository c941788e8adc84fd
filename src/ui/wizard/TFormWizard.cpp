/*
 * Runs the setup wizard as a modal dialog of stacked pages: the sources page, one page per account
 * service or list source, and a loading page. The constructor adds the pages in WizardPage order
 * so a page's value is its stack index, translates and names the controls, then enters the first
 * page. Next and Previous ask WizardPageFlow which page follows, using the plan that Plan gathers
 * from all pages; on the way, WizardNextCheck decides whether to warn, ask or go on. Past the last
 * page, Finish writes the plan through m_finish and starts a WizardLoadingProgress, which
 * CheckLoading polls on a timer until it reports finished. A single-shot timer then closes the
 * dialog.
 */
#include "TFormWizard.h"

#include "ConfirmQuestion.h"
#include "ControlNames.h"
#include "ProductLikePrompt.h"
#include "ScreenMonitors.h"
#include "TDM.h"
#include "TranslateForm.h"
#include "WizardAccountEntries.h"
#include "WizardAddActions.h"
#include "WizardDataModuleHooks.h"
#include "WizardFacebookAccountRemoval.h"
#include "WizardFacebookPage.h"
#include "WizardInstagramPage.h"
#include "WizardListPage.h"
#include "WizardLoadingPage.h"
#include "WizardSourcesPage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEventLoop>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Wide enough for the welcome text to wrap into a few lines, in average characters.
constexpr int PageWidthChars = 72;

// Used only when the caller passes no seed; a given seed fixes the random sequence.
std::mt19937::result_type SystemSeed() {
    std::random_device device;
    return device();
}

// Only the three sign-in pages have an account list. Other pages give none, so EnterPage rebuilds
// nothing for them.
std::optional<SignInService> AccountService(WizardPage page) {
    switch (page) {
        case WizardPage::Facebook:
            return SignInService::Facebook;
        case WizardPage::Instagram:
            return SignInService::Instagram;
        case WizardPage::Twitter:
            return SignInService::Twitter;
        default:
            return std::nullopt;
    }
}

QStringList Texts(const QList<WizardAccountEntry>& entries) {
    QStringList texts;
    for (const WizardAccountEntry& entry : entries) texts << entry.text;
    return texts;
}

}  // namespace

// The flags keep a title bar, system menu and close button and ask for a fixed-size dialog on
// Windows. m_finish gets the current thread's settings database, a translate callback and
// m_random.
TFormWizard::TFormWizard(TDM& dm, QWidget* parent, std::optional<std::mt19937::result_type> seed)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_dm(dm),
      m_random(seed.value_or(SystemSeed())),
      m_finish(
          platform::SettingsDatabase::ForCurrentThread(),
          [&dm](const QString& key, const QStringList& placeholders) {
              return dm.Translate(key, placeholders);
          },
          m_random) {
    setModal(true);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControlMaster"));
    m_sources = new WizardSourcesPage(m_pages);
    m_facebook = new WizardFacebookPage(m_pages);
    m_instagram = new WizardInstagramPage(m_pages);
    // Each list page gets the object names of its tab, title label, list label, list box and add
    // button.
    m_twitter = new WizardListPage({"TabSheetTwitter", "LabelTwitterTitle", "LabeTwitterAccounts",
                                    "ListBoxTwitterAccountsList", "ButtonTwitterAddAccount"},
                                   m_pages);
    m_pinterest =
        new WizardListPage({"TabSheetPinterest", "LabelPinterestTitle", "LabelPinterestPaths",
                            "ListBoxPinterestURLSList", "ButtonPinterestAdd"},
                           m_pages);
    m_rss = new WizardListPage(
        {"TabSheetRSS", "LabelRSSTitle", "LabelRSSURLS", "ListBoxRSSURLSList", "ButtonRSSAdd"},
        m_pages);
    m_computerPhotos = new WizardListPage(
        {"TabSheetComputerPhotos", "LabelComputerPhotosTitle", "LabelComputerPhotosDirectories",
         "ListBoxComputerPhotosDirectoriesList", "ButtonComputerPhotosAdd"},
        m_pages);
    m_loading = new WizardLoadingPage(m_pages);
    // In the order of WizardPage, so that a page's index is its value.
    for (QWidget* page : QWidgetList{m_sources, m_facebook, m_instagram, m_twitter, m_pinterest,
                                     m_rss, m_computerPhotos, m_loading})
        m_pages->addWidget(page);
    // The minimum width is PageWidthChars average characters of the dialog's font, so it follows
    // the font size.
    m_pages->setMinimumWidth(fontMetrics().averageCharWidth() * PageWidthChars);
    m_add = new WizardAddActions(dm, this);

    BuildButtons();
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize gives the dialog its layout's size hint and keeps the user from resizing it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_previous);
    buttons->addWidget(m_next);
    buttons->addWidget(m_close);
    layout->addLayout(buttons);

    // The accessible name copied below is read from the check box after these two calls, so that
    // copy has to stay after them.
    TranslateForm(this, dm.Languages());
    NameControls(this);
    // The tag list has no label of its own: the check box above it names it.
    m_instagram->Tags()->setAccessibleName(
        findChild<QCheckBox*>(QStringLiteral("CheckBoxInstagramShowTags"))->accessibleName());
    // ChainFocus needs every page and every button to exist, so it runs after BuildButtons and the
    // page setup.
    ChainFocus();
    ConnectActions();

    // The check timer repeats every CheckInterval while loading runs. The close timer fires once,
    // CloseDelay after loading has finished, and accepts the dialog.
    m_timerCheckLoading.setInterval(WizardLoadingProgress::CheckInterval);
    connect(&m_timerCheckLoading, &QTimer::timeout, this, &TFormWizard::CheckLoading);
    m_timerClose.setSingleShot(true);
    m_timerClose.setInterval(WizardLoadingProgress::CloseDelay);
    connect(&m_timerClose, &QTimer::timeout, this, &QDialog::accept);
    EnterPage(WizardPage::First);
}

TFormWizard::~TFormWizard() = default;

void TFormWizard::BuildButtons() {
    m_previous = new QPushButton(this);
    m_previous->setObjectName(QStringLiteral("ButtonPrevious"));
    // Only Next starts as the default button. Previous and Close don't become default merely by
    // taking focus; EnterPage hands the default to Close on the loading page.
    m_previous->setAutoDefault(false);
    m_next = new QPushButton(this);
    m_next->setObjectName(QStringLiteral("ButtonNext"));
    m_next->setDefault(true);
    m_close = new QPushButton(this);
    m_close->setObjectName(QStringLiteral("ButtonClose"));
    m_close->setAutoDefault(false);
    // Close stays hidden until the loading page is entered.
    m_close->hide();
}

void TFormWizard::ChainFocus() {
    QWidgetList order;
    for (int page = int(WizardPage::First); page <= int(WizardPage::Loading); ++page)
        order << ReadingOrderOf(WizardPage(page));
    // The loading page's reading order already holds Close, so it is taken out here and appended
    // once after Previous and Next.
    order.removeAll(m_close);
    order << m_previous << m_next << m_close;
    // Chains each widget to the next, so Tab goes through the page's controls and then to the
    // buttons.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void TFormWizard::ConnectActions() {
    connect(m_previous, &QPushButton::clicked, this, &TFormWizard::Previous);
    connect(m_next, &QPushButton::clicked, this, &TFormWizard::Next);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // The account pages' add buttons start a sign-in. The list pages' add buttons hand their page
    // to m_add for the new item.
    connect(m_facebook->AddAccount(), &QPushButton::clicked, this,
            [this] { m_add->SignIn(SignInService::Facebook); });
    connect(m_instagram->AddAccount(), &QPushButton::clicked, this,
            [this] { m_add->SignIn(SignInService::Instagram); });
    connect(m_twitter->Add(), &QPushButton::clicked, this,
            [this] { m_add->SignIn(SignInService::Twitter); });
    connect(m_instagram->AddTag(), &QPushButton::clicked, this,
            [this] { m_add->AddInstagramTag(*m_instagram); });
    connect(m_instagram->RemoveTag(), &QPushButton::clicked, this,
            [this] { m_add->RemoveInstagramTag(*m_instagram); });
    connect(m_instagram->Tags(), &QListWidget::itemDoubleClicked, this,
            [this] { m_add->RemoveInstagramTag(*m_instagram); });
    connect(m_pinterest->Add(), &QPushButton::clicked, this,
            [this] { m_add->AddPinterestBoard(*m_pinterest); });
    connect(m_rss->Add(), &QPushButton::clicked, this, [this] { m_add->AddRssFeed(*m_rss); });
    connect(m_computerPhotos->Add(), &QPushButton::clicked, this,
            [this] { m_add->AddComputerFolder(*m_computerPhotos); });
    // A signed-in account refreshes the matching list on the page.
    connect(&m_dm, &TDM::accountAdded, this, &TFormWizard::AccountAdded);
    // The program leaving (end of the session, a signal) must not wait for the user's answers,
    // neither the wizard's nor those of a box it has open.
    connect(&m_dm, &TDM::exitRequested, this, [this] {
        // Child dialogs still open are rejected before the wizard itself, so none is left waiting
        // for an answer.
        for (QDialog* box : findChildren<QDialog*>())
            if (box->isVisible()) box->reject();
        reject();
    });
}

// Blocks in a local event loop until finished fires, which happens on accept and on reject alike.
// Application modality keeps the program's other windows from taking input meanwhile.
void TFormWizard::Run() {
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

void TFormWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // In front of the program's other windows, yet never above its own boxes or the sign-in
    // windows: no stay-on-top.
    raise();
    activateWindow();
}

// Every way out passes here: Close, the close timer, exitRequested and Esc. The timers therefore
// stop and the progress is dropped before the dialog closes.
void TFormWizard::done(int result) {
    m_timerCheckLoading.stop();
    m_timerClose.stop();
    m_progress.reset();
    QDialog::done(result);
}

// Built afresh from the pages' controls on every call; nothing is cached.
WizardPlan TFormWizard::Plan() const {
    WizardPlan plan;
    m_sources->WriteTo(plan);
    m_facebook->WriteTo(plan);
    m_instagram->WriteTo(plan);
    plan.pinterestPaths = m_pinterest->Items();
    plan.rssAddresses = m_rss->Items();
    plan.computerFolders = m_computerPhotos->Items();
    return plan;
}

void TFormWizard::Next() {
    // Does nothing on a page where the flow disables Next, even when called directly.
    if (!WizardPageFlow::NextEnabled(m_current)) return;
    const WizardPlan plan = Plan();
    WizardAccountState accounts;
    // The listed counts come from the lists on view, while facebookLoaded comes from the data
    // module's accounts.
    accounts.facebookListed = m_facebook->Accounts()->count();
    accounts.instagramListed = m_instagram->Accounts()->count();
    accounts.twitterListed = m_twitter->List()->count();
    accounts.facebookLoaded = m_dm.Accounts().Facebook();
    // A reaction that stops here leaves the wizard on the current page.
    if (!ActOn(WizardNextCheck::Check(m_current, plan, accounts))) return;
    // No next page means the plan is complete, so Finish asks for confirmation and writes.
    if (const std::optional<WizardPage> next = WizardPageFlow::Next(plan, m_current))
        EnterPage(*next);
    else
        Finish();
}

void TFormWizard::Previous() {
    if (!WizardPageFlow::PreviousEnabled(m_current)) return;
    // The previous page is also worked out from the current plan, not from a history of pages
    // visited.
    EnterPage(WizardPageFlow::Previous(Plan(), m_current));
}

void TFormWizard::EnterPage(WizardPage page) {
    // The list is rebuilt from the store before the page shows, so it matches the store on every
    // entry.
    if (const std::optional<SignInService> service = AccountService(page))
        RebuildAccountList(*service);
    m_current = page;
    m_pages->setCurrentIndex(int(page));
    const bool loading = page == WizardPage::Loading;
    m_previous->setEnabled(WizardPageFlow::PreviousEnabled(page));
    m_next->setEnabled(WizardPageFlow::NextEnabled(page));
    m_close->setVisible(loading);
    // On the loading page Close becomes the default button; on every other page Next does.
    m_close->setDefault(loading);
    m_next->setDefault(!loading);
    // Needs a non-empty reading order for every page, since first() is taken unchecked.
    ReadingOrderOf(page).first()->setFocus();
    // Once the page is on view, so that the user sees where the add action belongs.
    QTimer::singleShot(0, this, [this, page] {
        // Checked again when the deferred call runs: if the user has moved on or the dialog is
        // hidden, nothing opens.
        if (m_current == page && isVisible()) OpenAddActionWhenEmpty(page);
    });
}

QWidgetList TFormWizard::ReadingOrderOf(WizardPage page) const {
    switch (page) {
        case WizardPage::First:
            return m_sources->ReadingOrder();
        case WizardPage::Facebook:
            return m_facebook->ReadingOrder();
        case WizardPage::Instagram:
            return m_instagram->ReadingOrder();
        case WizardPage::Twitter:
            return m_twitter->ReadingOrder();
        case WizardPage::Pinterest:
            return m_pinterest->ReadingOrder();
        case WizardPage::Rss:
            return m_rss->ReadingOrder();
        case WizardPage::ComputerPhotos:
            return m_computerPhotos->ReadingOrder();
        case WizardPage::Loading:
            // The loading page offers only its log and the Close button.
            return {m_loading->Log(), m_close};
    }
    return {};
}

// Opens the page's add action only when its list is empty. The first and loading pages have none.
void TFormWizard::OpenAddActionWhenEmpty(WizardPage page) {
    switch (page) {
        case WizardPage::Facebook:
            if (m_facebook->Accounts()->count() == 0) m_add->SignIn(SignInService::Facebook);
            break;
        case WizardPage::Instagram:
            if (m_instagram->Accounts()->count() == 0) m_add->SignIn(SignInService::Instagram);
            break;
        case WizardPage::Twitter:
            if (m_twitter->List()->count() == 0) m_add->SignIn(SignInService::Twitter);
            break;
        case WizardPage::Pinterest:
            if (m_pinterest->List()->count() == 0) m_add->AddPinterestBoard(*m_pinterest);
            break;
        case WizardPage::Rss:
            if (m_rss->List()->count() == 0) m_add->AddRssFeed(*m_rss);
            break;
        case WizardPage::ComputerPhotos:
            if (m_computerPhotos->List()->count() == 0) m_add->AddComputerFolder(*m_computerPhotos);
            break;
        case WizardPage::First:
        case WizardPage::Loading:
            break;
    }
}

void TFormWizard::RebuildAccountList(SignInService service) {
    // Entries are read from the current thread's store, and only their texts reach the page.
    const QStringList texts =
        Texts(WizardAccountEntries(platform::SettingsDatabase::ForCurrentThread(), service));
    switch (service) {
        case SignInService::Facebook:
            m_facebook->ShowAccounts(texts);
            break;
        case SignInService::Instagram:
            m_instagram->ShowAccounts(texts);
            break;
        case SignInService::Twitter:
            m_twitter->ShowItems(texts);
            break;
    }
}

void TFormWizard::AccountAdded(SignInService service, const QString& accountId) {
    RebuildAccountList(service);
    // A new Facebook account also brings the product-like prompt for that account.
    if (service == SignInService::Facebook) AskForProductLike(this, m_dm, accountId);
}

// Returns whether Next may go on. Message and Note show a box and stop, Note as information and
// Message as a warning. A Question answered yes runs its yes action and stops on the same page;
// answered no, goOnWhenNo decides.
bool TFormWizard::ActOn(const WizardNextReaction& reaction) {
    switch (reaction.kind) {
        case WizardNextReaction::Kind::GoOn:
            return true;
        case WizardNextReaction::Kind::Message:
        case WizardNextReaction::Kind::Note:
            Say(Text(reaction.messageKey, reaction.placeholders),
                reaction.kind == WizardNextReaction::Kind::Note);
            return false;
        case WizardNextReaction::Kind::Question:
            if (Ask(Text(reaction.messageKey, reaction.placeholders), reaction.defaultYes)) {
                RunYesAction(reaction);
                return false;
            }
            return reaction.goOnWhenNo;
    }
    // Any kind not handled above stops.
    return false;
}

void TFormWizard::RunYesAction(const WizardNextReaction& reaction) {
    switch (reaction.yes) {
        case WizardNextReaction::YesAction::None:
            break;
        case WizardNextReaction::YesAction::FacebookSignIn:
            m_add->SignIn(SignInService::Facebook);
            break;
        case WizardNextReaction::YesAction::InstagramSignIn:
            m_add->SignIn(SignInService::Instagram);
            break;
        case WizardNextReaction::YesAction::TwitterSignIn:
            m_add->SignIn(SignInService::Twitter);
            break;
        case WizardNextReaction::YesAction::InstagramTagSuggest:
            m_add->AddInstagramTag(*m_instagram);
            break;
        case WizardNextReaction::YesAction::DeleteFailedFacebookAccounts: {
            // The store's answer picks the message. The list is rebuilt and the data module
            // reloads its Facebook accounts either way.
            const bool deleted = DeleteWizardFacebookAccounts(
                platform::SettingsDatabase::ForCurrentThread(), reaction.failedFacebookAccounts);
            RebuildAccountList(SignInService::Facebook);
            m_dm.ReloadFacebookAccounts();
            // A store that refused the deletion is said so, not reported as done.
            Say(Text(deleted
                         ? QStringLiteral("TFormWizard.Message.WizardInvalidFacebookAccounts")
                         : QStringLiteral("TFormWizard.Message.WizardFacebookAccountsNotRemoved")),
                deleted);
            break;
        }
    }
}

void TFormWizard::Finish() {
    // Nothing is written unless the user confirms; here Yes is the default.
    if (!Ask(Text(QStringLiteral("TFormWizard.Message.WizardCompleteContinue")), true)) return;
    WizardPlan plan = Plan();
    // The monitors' rectangles and the current time are added to the plan only at this point.
    for (const platform::WallpaperMonitor& monitor : ScreenMonitors())
        plan.monitors << monitor.rect;
    plan.now = QDateTime::currentDateTime();
    // Old frames are only switched off, yet a stray Enter should not do even that.
    if (m_finish.FramesFound(plan) &&
        !Ask(Text(QStringLiteral("TFormWizard.Message.FramesFoundContinue")), false))
        return;
    // A failed write shows the failure as a warning and leaves the wizard on its page, so Next can
    // be tried again.
    const WizardFinishResult result = m_finish.Finish(plan);
    if (!result.written) {
        Say(result.failure, false);
        return;
    }
    // Only the services the plan uses are reloaded.
    if (plan.facebook.selected) m_dm.ReloadFacebookAccounts();
    if (plan.instagram.selected) m_dm.ReloadInstagramAccounts();
    if (plan.twitter) m_dm.ReloadTwitterAccounts();
    m_progress = std::make_unique<WizardLoadingProgress>(
        result.planned, DataModuleLoadingHooks(m_dm, plan),
        [this](const QString& key, const QStringList& placeholders) {
            return m_dm.Translate(key, placeholders);
        });
    // The loading page is entered first so that the first check's result shows on it.
    EnterPage(WizardPage::Loading);
    m_loadingClock.start();
    // One check runs at once, before the timer's first tick. If that check already finished, it
    // clears m_progress and the timer is never started.
    CheckLoading();
    if (m_progress) m_timerCheckLoading.start();
}

void TFormWizard::CheckLoading() {
    // A tick that arrives after done or after finishing finds no progress and does nothing.
    if (!m_progress) return;
    const WizardLoadingStep step =
        m_progress->Check(std::chrono::milliseconds(m_loadingClock.elapsed()));
    m_loading->Show(step);
    if (!step.finished) return;
    m_progress.reset();
    m_timerCheckLoading.stop();
    // The new content goes on the desktop now, not only once the page has counted down.
    m_dm.RequestDesktopRefresh();
    // After asking for the refresh, the dialog stays open for CloseDelay and then accepts.
    m_timerClose.start();
}

QString TFormWizard::Text(const QString& key, const QStringList& placeholders) const {
    return m_dm.Translate(key, placeholders);
}

// A modal box parented to the wizard and carrying its title. note picks the information icon
// instead of the warning one.
void TFormWizard::Say(const QString& text, bool note) {
    QMessageBox box(note ? QMessageBox::Information : QMessageBox::Warning, windowTitle(), text,
                    QMessageBox::Ok, this);
    box.exec();
}

bool TFormWizard::Ask(const QString& text, bool yesIsDefault) {
    // Asks through AskQuestion with the wizard's title; yesIsDefault picks which answer Enter
    // gives.
    return AskQuestion(this, windowTitle(), text, yesIsDefault);
}
