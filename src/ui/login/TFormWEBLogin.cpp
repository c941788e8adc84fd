/*
 * Builds the sign-in window as a stack of two views, the browser and a status label, driven by
 * AccountSignIn's signals. openPage shows the browser and loads, working shows the wait text,
 * added and failed open a box, and closeRequested closes the window. Each sign-in runs in its own
 * off-the-record profile whose page hands every navigation to AccountSignIn::OnNavigation. Start
 * runs on the first show, and again after a Yes for another account once NewBrowserSession has
 * replaced the profile. The page and profile are held in m_page and m_profile and deleted page
 * first.
 */
#include "TFormWEBLogin.h"

#include "LoginWebPage.h"
#include "ProductIdentity.h"
#include "RefusedScheme.h"
#include "TLanguageTable.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStackedLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// The English service name is used both as a shown word and as part of translation keys,
// lowercased for the caption key; an unlisted value gives an empty string.
QString ServiceName(SignInService service) {
    switch (service) {
        case SignInService::Facebook:
            return QStringLiteral("Facebook");
        case SignInService::Instagram:
            return QStringLiteral("Instagram");
        case SignInService::Twitter:
            return QStringLiteral("Twitter");
    }
    return {};
}

// A box of the window, answered without blocking it; done gets the button pressed.
void Ask(QWidget* window, QMessageBox::Icon icon, const QString& caption, const QString& text,
         QMessageBox::StandardButtons buttons, std::function<void(int)> done) {
    // The box is parented to the window and deleted on close, so it lives only until answered.
    // open makes it window-modal without a nested loop, so the caller returns at once and done
    // runs later on finished.
    auto* box = new QMessageBox(icon, caption, text, buttons, window);
    box->setObjectName(QStringLiteral("LoginMessage"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    QObject::connect(box, &QMessageBox::finished, window, std::move(done));
    box->open();
}

}  // namespace

TFormWEBLogin::TFormWEBLogin(const TLanguageTable& languages, const ProductIdentity& identity,
                             SignInService service, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      m_languages(languages),
      m_signIn(service, identity.versionedTitle, StoredTokenCipher::OfProgram()),
      m_closeScheme(new RefusedScheme(this)) {
    setObjectName(QStringLiteral("TFormWEBLogin"));
    setWindowTitle(Text(ServiceName(service).toLower() + QStringLiteral(".caption")));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // The window takes three quarters of the primary screen's free area and is centred in it;
        // for example, a free area of 1920 by 1080 gives 1440 by 810. With no screen, the window
        // keeps its default size.
        resize(area.width() * 3 / 4, area.height() * 3 / 4);
        move(area.center() - rect().center());
    }
    m_stack = new QStackedLayout(this);
    m_browser = new QWebEngineView(this);
    m_browser->setObjectName(QStringLiteral("EmbeddedWB"));
    m_browser->setContextMenuPolicy(Qt::NoContextMenu);
    m_browser->setAccessibleName(windowTitle());
    LabelStatus = new QLabel(this);
    LabelStatus->setObjectName(QStringLiteral("LabelStatus"));
    LabelStatus->setProperty("tag", -1);  // a live text, not a caption to translate
    LabelStatus->setAlignment(Qt::AlignCenter);
    LabelStatus->setWordWrap(true);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(22);
    LabelStatus->setFont(font);
    m_stack->addWidget(m_browser);
    m_stack->addWidget(LabelStatus);
    // The first profile and page exist before the signals are connected, so m_page is set before
    // any openPage can arrive.
    NewBrowserSession();

    connect(&m_signIn, &AccountSignIn::openPage, this, [this](const QUrl& address) {
        ShowStatus(false);
        m_page->load(address);
    });
    connect(&m_signIn, &AccountSignIn::working, this, [this] {
        LabelStatus->setText(Text(QStringLiteral("Messages.PleaseWait")));
        ShowStatus(true);
    });
    connect(&m_signIn, &AccountSignIn::added, this, &TFormWEBLogin::Added);
    connect(&m_signIn, &AccountSignIn::failed, this, &TFormWEBLogin::Failed);
    connect(&m_signIn, &AccountSignIn::closeRequested, this, &QWidget::close);
}

TFormWEBLogin::~TFormWEBLogin() {
    ReleaseBrowserSession();
}

QString TFormWEBLogin::Text(const QString& suffix, const QStringList& placeholders) const {
    return m_languages.Translate(QStringLiteral("TFormWEBLogin.") + suffix, placeholders);
}

void TFormWEBLogin::NewBrowserSession() {
    auto* profile = new QWebEngineProfile(this);  // no storage name: off the record
    // The engine hands a navigation to the page's judge only for a scheme it knows.
    profile->installUrlSchemeHandler(CloseSchemeName, m_closeScheme);
    auto* page = new LoginWebPage(
        profile,
        [this](const QUrl& target) {
            // Only Navigation::Open lets the engine go on; any other answer from AccountSignIn
            // cancels the load in the page.
            return m_signIn.OnNavigation(target) == AccountSignIn::Navigation::Open;
        },
        profile);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    // The new page is set before the old session is released, so the view never holds a deleted
    // page. On the first call both pointers are null and nothing is deleted.
    m_browser->setPage(page);
    ReleaseBrowserSession();
    m_profile = profile;
    m_page = page;
}

void TFormWEBLogin::ReleaseBrowserSession() {
    // The page goes before its profile, which the browser engine requires.
    delete std::exchange(m_page, nullptr);
    delete std::exchange(m_profile, nullptr);
}

bool TFormWEBLogin::ShowsStatus() const {
    return m_stack->currentWidget() == LabelStatus;
}

void TFormWEBLogin::ShowStatus(bool status) {
    m_stack->setCurrentWidget(status ? static_cast<QWidget*>(LabelStatus) : m_browser);
}

void TFormWEBLogin::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // exchange returns the previous flag, so only the first show starts the sign-in; a later show
    // after hiding or minimising does nothing.
    if (std::exchange(m_started, true)) return;
    m_signIn.Start();
}

void TFormWEBLogin::Added(const AccountSignIn::Added& account) {
    // The signal goes out before any box is shown, so the account is reported even if the window
    // is closed without an answer.
    emit accountAdded(account.service, account.id);
    const QString caption = windowTitle();
    switch (account.service) {
        case SignInService::Twitter:
            // Twitter gets an OK-only box with the <#screen_name> placeholder, and any way of
            // ending it closes the window; only Facebook and Instagram offer another account.
            Ask(this, QMessageBox::Information, caption,
                Text(QStringLiteral("Twitter.LoginOK"),
                     {QStringLiteral("<#screen_name>=") + account.name}),
                QMessageBox::Ok, [this](int) { close(); });
            return;
        case SignInService::Facebook:
        case SignInService::Instagram:
            break;
    }
    const QString service = ServiceName(account.service);
    QString name = account.name;
    if (account.service == SignInService::Instagram && !account.full_name.isEmpty())
        name += QStringLiteral(" (") + account.full_name + QLatin1Char(')');
    Ask(this, QMessageBox::Information, Text(service + QStringLiteral(".LoginOK.caption")),
        Text(service + QStringLiteral(".LoginOK.message"), {QStringLiteral("<#name>=") + name}),
        QMessageBox::Yes | QMessageBox::No, [this](int button) {
            // No, or ending the box any other way, closes the window.
            if (button != QMessageBox::Yes) {
                close();
                return;
            }
            // Another account: a fresh profile holds none of the last one's cookies or storage.
            NewBrowserSession();
            m_signIn.Start();
        });
}

void TFormWEBLogin::Failed() {
    // The service is taken from m_signIn, and only Twitter's error box carries a warning icon; any
    // button closes the window.
    const SignInService service = m_signIn.Service();
    Ask(this, service == SignInService::Twitter ? QMessageBox::Warning : QMessageBox::NoIcon,
        windowTitle(), Text(ServiceName(service) + QStringLiteral(".LoginError")), QMessageBox::Ok,
        [this](int) { close(); });
}
