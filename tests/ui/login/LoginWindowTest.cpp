// The sign-in window with its real browser engine against the one-click sign-in pages of the
// fakes: the account it writes, the redirect page that never opens, the fresh session for a
// further account, and the outcomes the user is told.
#include "TFormWEBLogin.h"

#include "FakeFacebook.h"
#include "FakeOAuthPage.h"
#include "FakeTwitter.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "RefusedScheme.h"
#include "ScopedEnvironment.h"
#include "TDM.h"
#include "TSafeRegistry.h"
#include "TempProfile.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int PageBoundMs = 20000;

// Before the application object exists: the close command's scheme, as the program registers
// it, and the browser engine as it runs here, as root and without a GPU.
const bool EngineReady = [] {
    RegisterCloseScheme();
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
    return true;
}();

class LoginWindowTest : public testing::Test {
protected:
    void SetUp() override {
        facebook.Web().Answer("/oauth/access_token",
                              {.body = QByteArray("access_token=") + FakeFacebook::AcceptedToken +
                                       "&expires=5183999"});
        dm = std::make_unique<TDM>(QStringList());
    }
    void TearDown() override {
        delete window;
        dm.reset();
    }

    // The window of the service, shown, with the accounts it reports added.
    void Open(SignInService service) {
        window = new TFormWEBLogin(dm->Languages(), dm->Identity(), service);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &TFormWEBLogin::accountAdded,
                         [this](SignInService, const QString& id) { added << id; });
        QObject::connect(window->Browser(), &QWebEngineView::loadFinished, [this] { ++loads; });
        window->show();
    }

    // Waits for the page at the path to be loaded, then follows its link "allow" as a click does.
    void ClickAllow(const QString& path) {
        WaitForPage(path);
        window->Browser()->page()->runJavaScript(
            QStringLiteral("document.getElementById('allow').click()"));
    }

    // Waits for a page load that ended after the last one waited for, at the path.
    void WaitForPage(const QString& path) {
        ASSERT_TRUE(PollUntil(
            [&] {
                return window && loads > loadsSeen && !window->ShowsStatus() &&
                       window->Browser()->url().path() == path;
            },
            PageBoundMs))
            << "the page " << path.toStdString() << " did not show";
        loadsSeen = loads;
    }

    // The box the window shows now, once it is there.
    QMessageBox* Box() {
        QMessageBox* box = nullptr;
        PollUntil(
            [&] {
                box = window ? window->findChild<QMessageBox*>(QStringLiteral("LoginMessage"))
                             : nullptr;
                return box && box->isVisible();
            },
            PageBoundMs);
        return box;
    }

    static bool KeyExists(const QString& path) {
        TSafeRegistry key;
        return key.OpenKey(path, false);
    }

    TempProfile profile;
    FakeOAuthPage dialog{QStringLiteral("/dialog/oauth")};
    FakeFacebook facebook;
    FakeWebService redirectHost;  // the product's host: it must never be asked
    ScopedEnvironment loginAddress{"TILEVISTA_FACEBOOK_LOGIN_ADDRESS", dialog.Address().toUtf8()};
    ScopedEnvironment graphAddress{"TILEVISTA_FACEBOOK_ADDRESS", facebook.Address().toUtf8()};
    ScopedEnvironment redirectAddress{"TILEVISTA_PRODUCT_LOGIN_REDIRECT",
                                      redirectHost.Address("/").toUtf8()};
    std::unique_ptr<TDM> dm;
    QPointer<TFormWEBLogin> window;
    QStringList added;
    int loads = 0;
    int loadsSeen = 0;
};

TEST_F(LoginWindowTest, FacebookAccountIsWrittenAndYesStartsAgainWithoutTheSession) {
    Open(SignInService::Facebook);
    // Reloaded in the same session, the dialog gets its session cookie back: the fake sets it.
    ASSERT_NO_FATAL_FAILURE(WaitForPage("/dialog/oauth"));
    window->Browser()->page()->triggerAction(QWebEnginePage::Reload);
    ASSERT_TRUE(PollUntil([&] { return dialog.DialogRequests() == 2; }, PageBoundMs));
    EXPECT_EQ(dialog.DialogRequestsWithSession(), 1);
    ASSERT_NO_FATAL_FAILURE(ClickAllow("/dialog/oauth"));

    QMessageBox* question = Box();
    ASSERT_TRUE(question) << "no success question";
    EXPECT_TRUE(question->text().contains("Account Owner")) << question->text().toStdString();
    EXPECT_EQ(added, QStringList{"4"});
    TSafeRegistry key;
    ASSERT_TRUE(key.OpenKey("Facebook\\Accounts\\4", false));
    EXPECT_TRUE(key.RBool("enabled", false));
    EXPECT_EQ(key.RString("name"), "Account Owner");
    EXPECT_EQ(key.RString("profile_url"), "https://www.facebook.com/4");
    EXPECT_EQ(key.RInteger("expires", 0), 5183999);
    EXPECT_EQ(dm->DecipherStored(key.RString("access_token")), FakeFacebook::AcceptedToken);
    EXPECT_TRUE(redirectHost.Requests().isEmpty()) << "the redirect page was opened";

    // Yes: the next sign-in page comes in a session without the last one's cookie.
    question->button(QMessageBox::Yes)->click();
    ASSERT_TRUE(PollUntil([&] { return dialog.DialogRequests() == 3; }, PageBoundMs));
    EXPECT_EQ(dialog.DialogRequestsWithSession(), 1);
    for (const FakeRequest& request : dialog.Requests() + facebook.Web().Requests())
        EXPECT_FALSE(request.target.contains(FakeFacebook::AcceptedToken)) << request.target.data();
    EXPECT_TRUE(redirectHost.Requests().isEmpty());
}

TEST_F(LoginWindowTest, RefusedAnswersShowTheLoginErrorAndWriteNothing) {
    for (const FakeOAuthPage::Reply reply :
         {FakeOAuthPage::Reply::WrongState, FakeOAuthPage::Reply::NoCode,
          FakeOAuthPage::Reply::Error}) {
        dialog.SetReply(reply);
        Open(SignInService::Facebook);
        ASSERT_NO_FATAL_FAILURE(ClickAllow("/dialog/oauth"));
        QMessageBox* box = Box();
        ASSERT_TRUE(box) << "no error box for reply " << int(reply);
        EXPECT_EQ(box->text(), dm->Translate("TFormWEBLogin.Facebook.LoginError"));
        box->button(QMessageBox::Ok)->click();
        EXPECT_TRUE(PollUntil([&] { return window.isNull(); }, 5000)) << "the window stayed";
        EXPECT_FALSE(KeyExists("Facebook\\Accounts")) << "reply " << int(reply);
    }
    EXPECT_TRUE(facebook.Web().Requests().isEmpty());
    EXPECT_TRUE(redirectHost.Requests().isEmpty());
}

TEST_F(LoginWindowTest, TwitterGivesAnAccountWithBothTokensEnciphered) {
    FakeTwitter twitter;
    const ScopedEnvironment address("TILEVISTA_TWITTER_ADDRESS", twitter.Address().toUtf8());
    const ScopedEnvironment key("TILEVISTA_TWITTER_CONSUMER_KEY", FakeTwitter::ConsumerKey);
    const ScopedEnvironment secret("TILEVISTA_TWITTER_CONSUMER_SECRET",
                                   FakeTwitter::ConsumerSecret);
    Open(SignInService::Twitter);
    ASSERT_NO_FATAL_FAILURE(ClickAllow("/oauth/authorize"));
    for (const FakeRequest& request : twitter.Web().Requests()) {
        if (request.target.startsWith("/oauth/authorize")) {
            EXPECT_FALSE(
                request.target.contains(QUrl::toPercentEncoding(FakeTwitter::RequestTokenSecret)));
        }
    }
    QMessageBox* box = Box();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->text().contains(FakeTwitter::ScreenName));
    TSafeRegistry account;
    ASSERT_TRUE(
        account.OpenKey(QStringLiteral("Twitter\\Accounts\\") + FakeTwitter::UserId, false));
    EXPECT_EQ(account.RString("screen_name"), FakeTwitter::ScreenName);
    EXPECT_EQ(dm->DecipherStored(account.RString("oauth_token")), FakeTwitter::AccessToken);
    EXPECT_EQ(dm->DecipherStored(account.RString("oauth_token_secret")),
              FakeTwitter::AccessTokenSecret);
    EXPECT_NE(account.RString("oauth_token_secret"), FakeTwitter::AccessTokenSecret);
    EXPECT_TRUE(redirectHost.Requests().isEmpty());
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(PollUntil([&] { return window.isNull(); }, 5000));
}

TEST_F(LoginWindowTest, TwitterWithoutARequestTokenShowsItsLoginError) {
    // The service behind TILEVISTA_TWITTER_ADDRESS is a closed port in this profile.
    Open(SignInService::Twitter);
    QMessageBox* box = Box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), dm->Translate("TFormWEBLogin.Twitter.LoginError"));
    EXPECT_EQ(box->icon(), QMessageBox::Warning);
}

TEST_F(LoginWindowTest, ThePageClosesTheWindowThroughTheCloseCommand) {
    Open(SignInService::Facebook);
    ASSERT_TRUE(PollUntil([&] { return dialog.DialogRequests() == 1; }, PageBoundMs));
    ASSERT_TRUE(
        PollUntil([&] { return window->Browser()->url().path() == "/dialog/oauth"; }, PageBoundMs));
    window->Browser()->page()->runJavaScript(
        QStringLiteral("window.location.href = 'INTERNALCMD://close/'"));
    EXPECT_TRUE(PollUntil([&] { return window.isNull(); }, PageBoundMs));
    EXPECT_FALSE(KeyExists("Facebook\\Accounts"));
}

}  // namespace
