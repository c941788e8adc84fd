// The Instagram details window over a started data module, a real store and the fake service on
// loopback, offscreen: one window per photo, the like and the follow as the service answers them,
// a mention of an unknown user, the profile's bounded retries, captions as text, the comment, and
// every caption whole at 1366x768 and at 200 %.
#include "TFormInstagramDetails.h"

#include "CacheFiles.h"
#include "FakeInstagram.h"
#include "InstagramDetailsWindows.h"
#include "InstagramPictureView.h"
#include "PictureCache.h"
#include "PollUntil.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"
#include "SourceCaches.h"
#include "TDM.h"
#include "TempProfile.h"
#include "TestPictures.h"
#include "TestStore.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const QString Source = QStringLiteral("{ig}");
const QString Account = QStringLiteral("acct");

// True only when the run sets QT_SCALE_FACTOR to exactly 2, the 200 % run. An unset or non-numeric
// variable reads as 0 and counts as unscaled. The layout test uses this to name its screenshots
// and to skip the fixed 1366x768 bounds.
bool Scaled() {
    return qEnvironmentVariableIntValue("QT_SCALE_FACTOR") == 2;
}

// Looks up a descendant by object name. It uses EXPECT rather than ASSERT because gtest's ASSERT
// macros only work in functions returning void. A missing widget is therefore reported by name
// while null is still handed back to the caller.
template <class T>
T* Find(QWidget* window, const char* name) {
    T* widget = window->findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// Builds a photo with 4 likes (one liker listed) and 1 comment, which the tab texts rely on.
// Liking gives "Li&kes (5)", and sending a comment gives "&Comments (2)". Author "77" gets the
// username "anna", matching the fake's user info; any other id becomes "user" plus the id, e.g.
// "5" gives "user5". The default caption holds a hashtag and a mention, so the caption viewer has
// something to link.
TInstagramPhoto Photo(const QString& id, const QString& authorId = QStringLiteral("77"),
                      const QString& caption = QStringLiteral("Sunset #sun with @anna")) {
    TInstagramPhoto photo;
    photo.id = id;
    photo.user.id = authorId;
    photo.user.username = authorId == QLatin1String("77") ? QStringLiteral("anna")
                                                          : QStringLiteral("user") + authorId;
    photo.user.full_name = QStringLiteral("Anna Example");
    photo.caption.text = caption;
    photo.created_time = NowAsTDateTime() - 2.0 / 24;
    photo.likes.count = 4;
    photo.likes.data = {{.full_name = "Ben", .id = "5", .profile_picture = {}, .username = "ben"}};
    photo.comments.count = 1;
    photo.comments.data = {{.created_time = NowAsTDateTime(),
                            .from = {.username = "carl"},
                            .id = "c1",
                            .text = "Nice"}};
    return photo;
}

// A started data module with one Instagram account and a source in use that holds the photos.
class InstagramDetailsWindowTest : public testing::Test {
protected:
    // The address variable can read fake.BaseAddress() because fake is declared, and so
    // constructed, before address. The account and the source are written to the store before the
    // data module starts, so start-up finds them. The profile counts are chosen to straddle the
    // short form: 1500000 and 100000 shorten, 99999 does not.
    InstagramDetailsWindowTest()
        : address("TILEVISTA_INSTAGRAM_ADDRESS", fake.BaseAddress().toUtf8()) {
        TestStore::Write("Instagram\\Accounts\\" + Account, {{"username", "me"}});
        TestStore::AddSourceInUse(Source, InstagramPhotosSource).WriteString("id", Account);
        fake.SetUserInfo({.id = "77",
                          .username = "anna",
                          .media = 1500000,
                          .followedBy = 99999,
                          .follows = 100000});
        // Empty argument list and no update check, so start-up only loads the store and starts the
        // sources.
        dm = std::make_unique<TDM>(QStringList());
        dm->StartUp(TDM::UpdateCheckAtStart::None);
        TDataSourceList* entry = dm->FindDataSource(Source);
        EXPECT_NE(entry, nullptr);
        // The start-up fetch (which the fake answers with nothing) is over before the test
        // gives the source its photos.
        EXPECT_TRUE(PollUntil(
            [entry] { return !entry->busy && (!entry->worker || entry->worker->isFinished()); },
            10000));
        // The source then holds m1 alone; tests that need more of the author's photos replace this
        // list.
        entry->instagramPhotos = {Photo("m1")};
        // Collects every hint the windows raise, in order, so tests can compare the whole list.
        host.hint = [this](const QString& text) { hints << text; };
    }
    // Deletes whatever windows the host still lists. Entries whose window was already destroyed
    // (closed with Esc, or deleted by a test) are null QPointers, and deleting null does nothing.
    // This body runs before the members go, so the windows are gone before dm, the fake and the
    // profile.
    ~InstagramDetailsWindowTest() override {
        for (const QPointer<QWidget>& window : std::as_const(host.windows)) delete window;
    }

    // The account is looked up through the started data module, so the request carries what the
    // store holds for Account. The page defaults to the photo info page.
    InstagramDetailsRequest Request(const TInstagramPhoto& photo,
                                    InstagramDetailsPage page = InstagramDetailsPage::PhotoInfo) {
        InstagramDetailsRequest request;
        EXPECT_TRUE(dm->FindInstagramAccount(Account, request.account));
        request.dataSourceGuid = Source;
        request.hasPhoto = true;
        request.photo = photo;
        request.page = page;
        return request;
    }
    // Opens through OpenInstagramDetailsWindow, which may hand back an existing window. It waits
    // until the window is exposed, so later visibility and geometry checks see it laid out.
    TFormInstagramDetails* Open(const TInstagramPhoto& photo,
                                InstagramDetailsPage page = InstagramDetailsPage::PhotoInfo) {
        TFormInstagramDetails* window = OpenInstagramDetailsWindow(*dm, host, Request(photo, page));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    // Declaration order matters: the temporary profile must exist before anything touches the
    // store, and fake before address.
    TempProfile profile;
    FakeInstagram fake;
    ScopedEnvironment address;
    // Held by pointer so the like test can end the data module early, as quitting the program
    // would.
    std::unique_ptr<TDM> dm;
    // Tests read windows.size() and windows.last() to see which windows were opened.
    InstagramDetailsHost host;
    QStringList hints;
};

TEST_F(InstagramDetailsWindowTest, TheSamePhotoOpenedTwiceGivesOneWindowOnTheLaterPage) {
    TFormInstagramDetails* first = Open(Photo("m1"));
    auto* info = Find<QTabWidget>(first, "PageControlInfo");
    EXPECT_EQ(info->currentWidget()->objectName(), "TabSheetInfoPhoto");
    TFormInstagramDetails* again =
        OpenInstagramDetailsWindow(*dm, host, Request(Photo("m1"), InstagramDetailsPage::Comments));
    // The same media id reuses the first window and only switches it to the requested Comments
    // page.
    EXPECT_EQ(again, first);
    EXPECT_EQ(host.windows.size(), 1);
    EXPECT_EQ(info->currentWidget()->objectName(), "TabSheetInfoComments");
    // Another photo has a window of its own.
    TFormInstagramDetails* other = Open(Photo("m2"));
    EXPECT_NE(other, first);
    EXPECT_EQ(host.windows.size(), 2);
    // Esc closes a window for good; the photo opened again gets a new one.
    QPointer<TFormInstagramDetails> closing = first;
    QTest::keyClick(closing, Qt::Key_Escape);
    EXPECT_TRUE(PollUntil([&] { return closing.isNull(); }, 5000));
    EXPECT_NE(Open(Photo("m1")), nullptr);
    // Drops the null entries left by the closed window, so the count is m2's window plus the new
    // one for m1.
    host.windows.removeAll(nullptr);
    EXPECT_EQ(host.windows.size(), 2);
}

// The arrows and page keys scroll the list that has the focus.
TEST_F(InstagramDetailsWindowTest, KeysScrollTheFocusedList) {
    // Sixty extra comments make the list taller than its view, so the scroll bar has a range to
    // move in.
    TInstagramPhoto photo = Photo("m1");
    for (int i = 0; i < 60; ++i)
        photo.comments.data.append(
            {.created_time = NowAsTDateTime(), .from = {.username = "u"}, .id = {}, .text = "Hi"});
    TFormInstagramDetails* window = Open(photo, InstagramDetailsPage::Comments);
    auto* box = Find<QScrollArea>(window, "ScrollBoxInfoComments");
    QScrollBar* bar = box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Down);
    const int afterArrow = bar->value();
    EXPECT_GT(afterArrow, 0);
    QTest::keyClick(box, Qt::Key_PageDown);
    // Page Down must move more than one line step beyond where the arrow left it, which tells page
    // scrolling apart from line scrolling.
    EXPECT_GT(bar->value(), afterArrow + bar->singleStep());
}

TEST_F(InstagramDetailsWindowTest, TheHeartLikesAndTheCacheKeepsTheLikeAfterShutdown) {
    fake.AcceptLikes("m1");
    TFormInstagramDetails* window = Open(Photo("m1"));
    auto* heart = Find<QToolButton>(window, "ImagePlusInfoLike");
    auto* info = Find<QTabWidget>(window, "PageControlInfo");
    EXPECT_FALSE(heart->property("liked").toBool());
    EXPECT_EQ(info->tabText(1), "Li&kes (4)");
    QTest::mouseClick(heart, Qt::LeftButton);
    // Shown at once, before the service answers.
    EXPECT_TRUE(heart->property("liked").toBool());
    EXPECT_EQ(info->tabText(1), "Li&kes (5)");
    // Exactly one request, a POST, reaches the likes endpoint.
    ASSERT_TRUE(PollUntil([&] { return fake.RequestsTo("media/m1/likes").size() == 1; }, 10000));
    EXPECT_EQ(fake.RequestsTo("media/m1/likes")[0].method, "POST");
    // After the success answer has had time to arrive, the like must still show: the service's
    // answer does not undo the immediate mark.
    QTest::qWait(200);
    EXPECT_TRUE(heart->property("liked").toBool());

    // Taken before dm is reset, since the path needs the data module's folders.
    const QString cache = SourceCacheFile(InstagramPhotosSource, Source, Account, dm->Folders());
    delete window;
    dm.reset();  // as "tilevista --quit" ends the program
    TInstagramPhotos kept;
    // With the data module gone, the cache file alone must show the like: user_has_liked set and
    // the count at 4 + 1 = 5.
    ASSERT_TRUE(LoadValue(cache, kept)) << cache.toStdString();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(kept[0].user_has_liked);
    EXPECT_EQ(kept[0].likes.count, 5);
}

TEST_F(InstagramDetailsWindowTest, ALikeTheServiceRefusesGoesBackInEveryWindow) {
    // A token error on the likes endpoint makes the fake refuse the like.
    fake.Answer("media/m1/likes", FakeInstagram::Error(400, "OAuthAccessTokenException"));
    TFormInstagramDetails* window = Open(Photo("m1"));
    auto* heart = Find<QToolButton>(window, "ImagePlusInfoLike");
    QTest::mouseClick(heart, Qt::LeftButton);
    EXPECT_TRUE(heart->property("liked").toBool());
    EXPECT_TRUE(PollUntil([&] { return !heart->property("liked").toBool(); }, 10000));
    // Both the window's copy and the data source's copy are back to unliked, with the count at 4,
    // not 5.
    EXPECT_EQ(window->Photo().likes.count, 4);
    EXPECT_FALSE(dm->FindDataSource(Source)->instagramPhotos[0].user_has_liked);
}

TEST_F(InstagramDetailsWindowTest, AFollowAnsweredWithNoneShowsFollowAgain) {
    // The fake answers the follow with the relationship "none", so the window must fall back from
    // its immediate "Following".
    fake.SetRelationship("77", "none");
    TFormInstagramDetails* window = Open(Photo("m1"));
    auto* follow = Find<QPushButton>(window, "PanelFollowFollowing");
    EXPECT_EQ(follow->text(), "Follow");
    QTest::mouseClick(follow, Qt::LeftButton);
    EXPECT_EQ(follow->text(), "Following");  // as asked, at once
    EXPECT_TRUE(PollUntil([&] { return follow->text() == "Follow"; }, 10000));
    const QList<FakeRequest> asked = fake.RequestsTo("users/77/relationship");
    ASSERT_EQ(asked.size(), 1);
    // One relationship request, whose body carries the follow action.
    EXPECT_TRUE(asked[0].body.contains("follow"));
}

// A mention opens a window for that user: the search's exact name fills it; a name the search
// does not find closes it again with the hint.
TEST_F(InstagramDetailsWindowTest, AMentionOpensItsUserOrClosesWithTheNotFoundHint) {
    // Neither search result is spelled exactly like a mention. The test expects "Anna" to match
    // "@anna", so letter case does not count, while "nobody_else" must not match "@nobody", so a
    // prefix is not enough.
    fake.SetUserSearch({{.id = "77", .username = "Anna"}, {.id = "8", .username = "nobody_else"}});
    TFormInstagramDetails* window = Open(Photo("m1", "77", "@anna and @nobody"));
    auto* caption = Find<QTextBrowser>(window, "HtmlViewerInfoPhoto_text");

    // "at_" plus the name is the href the caption markup gives a mention, as the caption test
    // checks. Emitting the signal stands for the user's click.
    emit caption->anchorClicked(QUrl("at_anna"));
    ASSERT_EQ(host.windows.size(), 2);
    QPointer<TFormInstagramDetails> found =
        qobject_cast<TFormInstagramDetails*>(host.windows.last().data());
    // The spy is made once the window exists, so it waits for the author report rather than having
    // missed it.
    QSignalSpy shown(found.data(), &TFormInstagramDetails::authorShown);
    ASSERT_TRUE(shown.wait(10000));
    EXPECT_EQ(found->Author().id, "77");
    EXPECT_EQ(Find<QLabel>(found, "LabelInfoUser_username")->text(), "Anna");
    EXPECT_TRUE(hints.isEmpty());

    emit caption->anchorClicked(QUrl("at_nobody"));
    ASSERT_EQ(host.windows.size(), 3);
    QPointer<QWidget> unknown = host.windows.last();
    EXPECT_TRUE(PollUntil([&] { return unknown.isNull(); }, 10000));
    EXPECT_EQ(hints, QStringList{"Instagram knows no user nobody."});
    const QList<FakeRequest> searches = fake.RequestsTo("users/search");
    ASSERT_EQ(searches.size(), 2);
    // The second search asks for "nobody" with a count of 20.
    EXPECT_TRUE(searches[1].target.contains("q=nobody&count=20"));
}

// The profile worker asks a failing service at most four times in all, then the hint by kind.
TEST_F(InstagramDetailsWindowTest, AFailingProfileIsAskedAtMostFourTimesThenHinted) {
    // One service answer to users/77 with the number of requests and the single hint it must lead
    // to.
    struct Case {
        const char* name;
        FakeResponse response;
        qsizetype requests;
        const char* hint;
    };
    // A 500 is tried four times, once plus one retry after each of the three pauses. A token error
    // stops after its first request.
    const Case cases[] = {
        {"server error",
         {.status = 500},
         4,
         "Instagram could not be reached. Please try again later."},
        {"token", FakeInstagram::Error(400, "OAuthAccessTokenException"), 1,
         "Instagram no longer accepts the account's sign-in. Please add the Instagram account "
         "again in the settings."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hints.clear();
        // Earlier cases and windows also asked for users/77, so only the increase counts for this
        // case.
        const qsizetype before = fake.RequestsTo("users/77").size();
        fake.Answer("users/77", c.response);
        // Built directly instead of through Open, so the retry pauses can be shortened before
        // Start runs the profile worker.
        auto* window = new TFormInstagramDetails(*dm, host, Request(Photo("m1")));
        // Listed with the host; the delete at the loop's end turns this QPointer null, so the
        // fixture's destructor does not delete it again.
        host.windows << window;
        // The three pauses total 70 ms, well inside the 200 ms wait that follows the report.
        window->SetUserInfoPauses({10ms, 20ms, 40ms});
        QSignalSpy reported(window, &TFormInstagramDetails::profileReported);
        window->show();
        window->Start();
        ASSERT_TRUE(reported.wait(10000));
        // A fifth attempt would have to come within the 70 ms of pauses, so 200 ms with no new
        // request shows the retries have ended.
        QTest::qWait(200);  // no further attempt follows
        EXPECT_EQ(fake.RequestsTo("users/77").size() - before, c.requests);
        EXPECT_EQ(hints, QStringList{c.hint});
        delete window;
    }
}

TEST_F(InstagramDetailsWindowTest, TheProfileFillsTheCountsInShortForm) {
    TFormInstagramDetails* window = Open(Photo("m1"));
    auto* photos = Find<QLabel>(window, "LabelInfoUserPhotosCount");
    // As expected here, 1500000 shows as "1500k" and 100000 as "100k", while 99999 stays whole:
    // the short form starts at 100000 and counts thousands.
    EXPECT_TRUE(PollUntil([&] { return photos->text() == "1500k"; }, 10000));
    EXPECT_EQ(Find<QLabel>(window, "LabelInfoUserFollowersCount")->text(), "99999");
    EXPECT_EQ(Find<QLabel>(window, "LabelInfoUserFollowingCount")->text(), "100k");
    EXPECT_EQ(Find<QTextBrowser>(window, "HtmlViewerInfoUser_bio")->toPlainText(), "about anna");
    EXPECT_TRUE(Find<QLabel>(window, "LabelInfoUser_website")->isVisible());
}

// A caption is text: markup in it shows as typed and makes no link; only the words the link
// markup finds act. Without a caption, the viewer goes.
TEST_F(InstagramDetailsWindowTest, ACaptionShowsMarkupLiterallyAndNoCaptionHidesTheViewer) {
    // A caption holding a javascript link, an image tag and one mention.
    const QString typed =
        QStringLiteral("<a href=\"javascript:x\">click</a> <img src=http://x.test/y.png> @anna");
    TFormInstagramDetails* window = Open(Photo("m1", "77", typed));
    auto* caption = Find<QTextBrowser>(window, "HtmlViewerInfoPhoto_text");
    EXPECT_TRUE(caption->isVisible());
    // The plain text equals the typed text, so the tags were shown as characters, not read as
    // markup.
    EXPECT_EQ(caption->toPlainText(), typed);
    const QString html = caption->toHtml();
    EXPECT_FALSE(html.contains("javascript:x\"")) << html.toStdString();
    EXPECT_FALSE(html.contains("<img")) << html.toStdString();
    // Only the mention became a link, with the same href form the mention test clicks.
    EXPECT_TRUE(html.contains("href=\"at_anna\"")) << html.toStdString();

    // An empty caption hides the viewer, while the photo's time stays visible.
    TFormInstagramDetails* bare = Open(Photo("m2", "77", QString()));
    EXPECT_FALSE(Find<QTextBrowser>(bare, "HtmlViewerInfoPhoto_text")->isVisible());
    EXPECT_TRUE(Find<QLabel>(bare, "LabelPhoto_created_time")->isVisible());
}

TEST_F(InstagramDetailsWindowTest, ACommentNeedsTextKeepsItWhenRefusedAndJoinsTheListWhenSent) {
    TFormInstagramDetails* window = Open(Photo("m1"), InstagramDetailsPage::Comments);
    auto* memo = Find<QPlainTextEdit>(window, "MemoInfoCommentsText");
    auto* send = Find<QPushButton>(window, "ButtonInfoCommentsSend");
    auto* busy = Find<QProgressBar>(window, "ProgressBarInfoComments");
    auto* status = Find<QLabel>(window, "LabelInfoCommentsStatus");
    // Sending needs text. Spaces and line breaks alone keep the button disabled.
    EXPECT_FALSE(send->isEnabled());
    memo->setPlainText("  \n ");
    EXPECT_FALSE(send->isEnabled());
    memo->setPlainText("Lovely light");
    EXPECT_TRUE(send->isEnabled());

    FakeResponse refused = FakeInstagram::Error(400, "OAuthAccessTokenException");
    // The 300 ms delay keeps the request open long enough to see the progress bar and the disabled
    // button right after the click.
    refused.delayMs = 300;
    fake.Answer("media/m1/comments", refused);
    QSignalSpy reported(window, &TFormInstagramDetails::commentReported);
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_TRUE(busy->isVisible());
    EXPECT_FALSE(send->isEnabled());
    ASSERT_TRUE(reported.wait(10000));
    // The signal's first argument is whether the comment was accepted.
    EXPECT_FALSE(reported.last().at(0).toBool());
    EXPECT_FALSE(busy->isVisible());
    // A refused comment stays in the box, and the button is enabled again for another try.
    EXPECT_EQ(memo->toPlainText(), "Lovely light");
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->text().contains("no longer accepts the account's sign-in"))
        << status->text().toStdString();
    EXPECT_TRUE(send->isEnabled());

    fake.AcceptComments("m1");
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(reported.wait(10000));
    EXPECT_TRUE(reported.last().at(0).toBool());
    // Once accepted, the box is emptied, and the Comments tab goes from 1 to 2.
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(Find<QTabWidget>(window, "PageControlInfo")->tabText(2), "&Comments (2)");
    // Each comment in the list shows its text in a label named "LabelText".
    const auto comments = window->findChildren<QLabel*>("LabelText");
    QStringList texts;
    for (const QLabel* label : comments) texts << label->text();
    EXPECT_TRUE(texts.contains("Lovely light")) << texts.join('|').toStdString();
    const QList<FakeRequest> posted = fake.RequestsTo("media/m1/comments");
    ASSERT_EQ(posted.size(), 2);
    EXPECT_TRUE(posted[1].body.contains("Lovely light"));
}

// The author's photos of the source fill the grid and list pages and the steps; without any the
// pages and buttons go.
TEST_F(InstagramDetailsWindowTest, TheAuthorsPhotosOfTheSourceFeedTheGridAndTheSteps) {
    // Author 77 has m1, m2 and m3 in the source. x1 belongs to author "5" and is left out, which
    // gives three grid cells.
    dm->FindDataSource(Source)->instagramPhotos = {Photo("m1"), Photo("x1", "5"), Photo("m2"),
                                                   Photo("m3")};
    TFormInstagramDetails* window = Open(Photo("m2"), InstagramDetailsPage::PhotosGrid);
    auto* master = Find<QTabWidget>(window, "PageControlMaster");
    EXPECT_EQ(master->currentWidget()->objectName(), "TabSheetPhotosGrid");
    EXPECT_EQ(
        window->findChildren<QWidget*>(QRegularExpression("^TFrameInstagramDetailsGrid")).size(),
        3);
    // A cell shows its photo on the photo page; the steps go round the author's photos.
    QTest::mouseClick(Find<QWidget>(window, "TFrameInstagramDetailsGrid2"), Qt::LeftButton);
    EXPECT_EQ(window->MediaId(), "m3");
    EXPECT_EQ(master->currentWidget()->objectName(), "TabSheetInfo");
    auto* next = Find<QToolButton>(window, "ImagePlusInfoNext");
    ASSERT_TRUE(next->isVisible());
    QTest::mouseClick(next, Qt::LeftButton);
    // Next from the last of m1, m2 and m3 wraps round to m1.
    EXPECT_EQ(window->MediaId(), "m1");  // round to the first
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(window->MediaId(), "m2");
    QTest::mouseClick(Find<QToolButton>(window, "ImagePlusInfoPrevious"), Qt::LeftButton);
    EXPECT_EQ(window->MediaId(), "m1");

    // Author "6" has no photos in the source. Although the list page is asked for, the window
    // shows the photo page and hides the other pages and the step buttons.
    TFormInstagramDetails* lone = Open(Photo("y1", "6"), InstagramDetailsPage::PhotosList);
    auto* loneMaster = Find<QTabWidget>(lone, "PageControlMaster");
    EXPECT_EQ(loneMaster->currentWidget()->objectName(), "TabSheetInfo");  // the photo page
    EXPECT_FALSE(loneMaster->isTabVisible(1));
    EXPECT_FALSE(Find<QToolButton>(lone, "ImagePlusInfoNext")->isVisible());
}

// Takes the addresses the window hands to the desktop, in place of the browser and the mail
// program, into a log.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Must be invokable, because QDesktopServices::setUrlHandler calls the handler's method by
    // name through the meta-object system.
    Q_INVOKABLE void Open(const QUrl& url) { log << url.toString(); }
    QStringList log;
};

// A caption's web and mail links open through the desktop, and only those: another scheme that
// the markup took for an address opens nothing. Each link is clicked as the viewer hands it over:
// as the URL of its anchor.
TEST_F(InstagramDetailsWindowTest, CaptionLinksOpenOnlyWebAndMailAddresses) {
    // An https address with a query, a bare www name, an ftp address and a mail address.
    TFormInstagramDetails* window = Open(
        Photo("m1", "77",
              "https://example.org/a?b=1&c=2 www.example.org ftp://example.org/f ann@example.org"));
    auto* caption = Find<QTextBrowser>(window, "HtmlViewerInfoPhoto_text");
    QStringList anchors;
    // Walks every text fragment of every block and collects the href of each anchor, exactly as
    // the viewer would pass it on click.
    for (QTextBlock block = caption->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().isAnchor())
                anchors << fragment.fragment().charFormat().anchorHref();
    // All four became anchors, the ftp one included, so the filtering must happen on click.
    ASSERT_EQ(anchors.size(), 4) << anchors.join(' ').toStdString();
    OpenedUrls opened;
    const QList<const char*> schemes = {"http", "https", "mailto", "ftp", "file", "javascript"};
    // Every scheme the window might hand over, including ftp, file and javascript, is routed to
    // the log, so nothing reaches a real browser or mail program.
    for (const char* scheme : schemes) QDesktopServices::setUrlHandler(scheme, &opened, "Open");
    for (const QString& anchor : anchors) emit caption->anchorClicked(QUrl(anchor));
    // Removed before the check, so a failed expectation does not leave handlers pointing at the
    // stack object.
    for (const char* scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_EQ(opened.log, (QStringList{"https://example.org/a?b=1&c=2", "http://www.example.org",
                                       "mailto:ann@example.org"}));
}

// A picture that is only cached small shows that one and fetches the large one, which then
// takes its place.
TEST_F(InstagramDetailsWindowTest, ASmallCachedPictureStandsInUntilTheLargeOneArrives) {
    TInstagramPhoto photo = Photo("m1");
    photo.images.standard_resolution.url = fake.Web().Address("/large.jpg");
    photo.images.low_resolution.url = fake.Web().Address("/small.jpg");
    // The large picture is held back 300 ms, so the window must first show the small one.
    fake.Web().Answer("/large.jpg", {.body = EncodedPicture("JPEG", 64), .delayMs = 300});
    const QString folder = dm->Folders().instagramImages;
    QDir().mkpath(folder);
    // The small picture is placed in the image folder under MD5Name of its URL plus ".jpg", where
    // the window is expected to find it already cached.
    QFile small(folder + MD5Name(photo.images.low_resolution.url) + ".jpg");
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write(EncodedPicture("JPEG", 16));
    small.close();
    TFormInstagramDetails* window = Open(photo);
    auto* master = Find<InstagramPictureView>(window, "ImageMaster");
    // At once after opening, the view shows the small cached file.
    EXPECT_EQ(master->File(), small.fileName());
    EXPECT_TRUE(PollUntil(
        [&] { return master->File().contains(MD5Name(photo.images.standard_resolution.url)); },
        10000));
    EXPECT_TRUE(PollUntil([&] { return !master->Picture().isNull(); }, 10000));
    // Shown whole in its shape: a square picture in a square at most as large as the view.
    EXPECT_EQ(master->Picture().width(), master->Picture().height());
    // The view's larger side is compared in device pixels, since the picture is sized for the
    // screen's pixel ratio.
    EXPECT_LE(master->Picture().width(),
              std::max(master->width(), master->height()) * master->devicePixelRatioF());
}

// Every page's captions whole, the window within a 1366x768 screen with its title bar, and every
// control named; the pictures go below the build folder.
TEST_F(InstagramDetailsWindowTest, EveryPageFitsAndClipsNoText) {
    // Two photos of the author give the grid and list pages content to lay out.
    dm->FindDataSource(Source)->instagramPhotos = {Photo("m1"), Photo("m2")};
    TFormInstagramDetails* window = Open(Photo("m1"));
    // The profile may be reported while the window opens: its counts show that it was.
    ASSERT_TRUE(PollUntil(
        [&] { return Find<QLabel>(window, "LabelInfoUserPhotosCount")->text() == "1500k"; },
        10000));
    // The folder comes from a build definition; shots for both scale factors land side by side.
    const QString shots = QStringLiteral(TILEVISTA_SCREENSHOT_DIR) + "/instagram-details";
    QDir().mkpath(shots);
    auto* master = Find<QTabWidget>(window, "PageControlMaster");
    auto* info = Find<QTabWidget>(window, "PageControlInfo");
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The photo page with each of its three inner tabs, then the two other main pages.
    for (const auto& [masterPage, infoPage] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}}) {
        master->setCurrentIndex(masterPage);
        info->setCurrentIndex(infoPage);
        // A short wait lets the new page lay itself out before it is grabbed and measured.
        QTest::qWait(30);
        // For example, "TabSheetInfo-TabSheetInfoComments" for the photo page's comment tab.
        const QString page = master->currentWidget()->objectName() +
                             (masterPage == 0 ? "-" + info->currentWidget()->objectName() : "");
        SCOPED_TRACE(page.toStdString());
        // The suffix is "-1x" or "-2x", so the normal and the 200 % runs do not overwrite each
        // other.
        window->grab().save(QStringLiteral("%1/%2-%3x.png").arg(shots, page).arg(Scaled() ? 2 : 1));
        EXPECT_LE(window->frameGeometry().width(), available.width());
        // 40 pixels are kept for the title bar, which height() does not include.
        EXPECT_LE(window->height() + 40, available.height());
        // The fixed 1366x768 bounds only hold in logical pixels at scale 1; at 200 % only the
        // screen's available area applies.
        if (!Scaled()) {
            EXPECT_LE(window->width(), 1366);
            EXPECT_LE(window->height() + 40, 768);
        }
        const QRect inside = window->rect();
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisible()) continue;
            const std::string name = widget->objectName().toStdString();
            // Word-wrapped labels are left out, since their text may rightly fold to fit a
            // narrower width.
            QString text;
            if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap())
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(widget))
                text = button->text();
            if (!text.isEmpty()) {
                // A labelled control at least as large as its minimum size hint and wholly inside
                // the window shows its whole text.
                EXPECT_GE(widget->width(), widget->minimumSizeHint().width()) << name;
                EXPECT_GE(widget->height(), widget->minimumSizeHint().height()) << name;
                EXPECT_TRUE(
                    inside.contains(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())))
                    << name;
            }
            // Every named button must carry an accessible name.
            if (qobject_cast<QAbstractButton*>(widget) && !widget->objectName().isEmpty())
                EXPECT_FALSE(widget->accessibleName().isEmpty()) << name;
        }
    }
}

}  // namespace

#include "InstagramDetailsWindowTest.moc"
