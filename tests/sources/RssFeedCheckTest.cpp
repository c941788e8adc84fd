/*
 * Checks CheckRSSFeed, which fetches an address and answers whether it holds a feed, against a
 * fake web service. Parameterized cases vary the answer body, status and credentials. Every case
 * also asserts that the password never appears in any logged message. Two more tests bound the
 * time a stalled transfer may take, and show that the asynchronous form calls back on its
 * context's thread and stays silent once that context is deleted.
 */
#include "FakeWebService.h"
#include "RowName.h"
#include "RssFeedCheck.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QMutex>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A one-item RSS 2.0 document used as the body of the feed answers.
const QByteArray Feed =
    "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News</title>"
    "<item><title>One</title><link>http://news.example/1</link></item></channel></rss>";
const QString User = "reader";
// The password is distinctive, so finding it in the log cannot happen by chance.
const QString Password = "s3cret-feed-password";

// Every message the program logs while it lives, debug ones included.
class LogCapture {
public:
    LogCapture() {
        // Enables debug output in every category, so even debug messages the check logs reach the
        // handler.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        // The list is static and shared by every capture; clearing it drops messages from earlier
        // tests.
        s_messages.clear();
        m_previous = qInstallMessageHandler(&Record);
    }
    ~LogCapture() {
        // Restores the previous handler and clears the filter rules, so capture spans only this
        // object's lifetime.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules({});
    }
    static QString All() {
        const QMutexLocker lock(&s_mutex);
        return s_messages.join('\n');
    }

private:
    // Qt may call the handler from any thread that logs, hence the mutex around the shared list.
    static void Record(QtMsgType, const QMessageLogContext&, const QString& message) {
        const QMutexLocker lock(&s_mutex);
        s_messages << message;
    }
    static inline QMutex s_mutex;
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

struct FeedCase {
    std::string name;
    FakeResponse answer;
    QString user;
    QString password;
    bool isFeed;
    // When set, the check goes to this address instead, and the fake must receive no request at
    // all.
    QString address{};  // instead of the fake's
};

class CheckRSSFeedSays : public ::testing::TestWithParam<FeedCase> {};

TEST_P(CheckRSSFeedSays, WhetherTheAddressIsAFeed) {
    const FeedCase& c = GetParam();
    FakeWebService web;
    web.Answer("/feed", c.answer);
    const LogCapture log;
    const QString address = c.address.isEmpty() ? web.Address("/feed") : c.address;
    EXPECT_EQ(CheckRSSFeed(address, c.user, c.password, "Tilevista V.1"), c.isFeed);
    // Whatever the outcome, the password must not appear in any captured message.
    EXPECT_FALSE(log.All().contains(Password));
    if (!c.address.isEmpty()) {
        EXPECT_TRUE(web.Requests().isEmpty());
    }
}

// RSS, Atom and RDF roots count as feeds. An HTML page fails even with an rss element in its body,
// and a 404 fails even with a feed as its body. Leading control bytes fail. When the fake demands
// credentials, only the right pair reads. A file address or one without a scheme fails before any
// request.
INSTANTIATE_TEST_SUITE_P(
    Answers, CheckRSSFeedSays,
    ::testing::Values(
        FeedCase{"Feed", {.body = Feed}, {}, {}, true},
        FeedCase{"Html", {.body = "<html><body><rss>no</rss></body></html>"}, {}, {}, false},
        FeedCase{"Atom",
                 {.body = "<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>A</title>"
                          "</entry></feed>"},
                 {},
                 {},
                 true},
        FeedCase{"Rdf",
                 {.body = "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\" "
                          "xmlns=\"http://purl.org/rss/1.0/\"><item><title>R</title></item>"
                          "</rdf:RDF>"},
                 {},
                 {},
                 true},
        FeedCase{"NotFoundWithAFeed", {.status = 404, .body = Feed}, {}, {}, false},
        FeedCase{"Garbage", {.body = "\x01\x02<rss"}, {}, {}, false},
        FeedCase{
            "RightUser", {.body = Feed, .user = User, .password = Password}, User, Password, true},
        FeedCase{"WrongUser",
                 {.body = Feed, .user = User, .password = Password},
                 "someone",
                 Password,
                 false},
        FeedCase{"WrongPassword",
                 {.body = Feed, .user = User, .password = Password},
                 User,
                 "guess",
                 false},
        FeedCase{"NoUser", {.body = Feed, .user = User, .password = Password}, {}, {}, false},
        FeedCase{"LocalFile", {.body = Feed}, {}, {}, false, "file:///etc/passwd"},
        FeedCase{"NoAddress", {.body = Feed}, {}, {}, false, "feed"}),
    RowName());

// A server that sends the first bytes and falls silent: false once the bound has passed, not
// later.
TEST(CheckRSSFeed, AStallEndsFalseWithinTheBound) {
    FakeWebService web;
    // The fake sends 40 bytes, then pauses a minute before the next piece. Two feeds make the body
    // longer than 40 bytes, so the transfer stalls mid-document.
    web.Answer("/feed", {.body = Feed + Feed, .pieceBytes = 40, .pieceIntervalMs = 60000});
    QElapsedTimer clock;
    clock.start();
    // The fifth argument bounds the check at 2000 ms.
    EXPECT_FALSE(CheckRSSFeed(web.Address("/feed"), {}, {}, {}, 2000));
    // 4500 ms leaves 2500 ms of slack over the bound, far below the minute the next piece would
    // take.
    EXPECT_LT(clock.elapsed(), 4500);
}

// The answering form comes back on the main thread, and not at all once its context is gone.
TEST(CheckRSSFeed, TheAnsweringFormAnswersOnTheMainThreadWhileItsContextLives) {
    FakeWebService web;
    web.Answer("/feed", {.body = Feed, .user = User, .password = Password});
    // /slow answers after 300 ms, giving time to delete the context before the reply.
    web.Answer("/slow", {.body = Feed, .delayMs = 300});
    QObject context;
    std::optional<bool> answer;
    bool onMainThread = false;
    // The callback records the answer and whether it ran on the context's thread.
    CheckRSSFeedAsync(web.Address("/feed"), User, Password, {}, &context, [&](bool isFeed) {
        answer = isFeed;
        onMainThread = QThread::currentThread() == context.thread();
    });
    // The call returns before any answer, so the callback cannot have run yet.
    EXPECT_FALSE(answer.has_value()) << "the caller is not kept waiting";
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_TRUE(*answer);
    EXPECT_TRUE(onMainThread);

    bool called = false;
    auto* gone = new QObject;
    CheckRSSFeedAsync(web.Address("/slow"), {}, {}, {}, gone, [&](bool) { called = true; });
    // The context is deleted while /slow is still waiting to answer.
    delete gone;
    // A second request means /slow has arrived. The wait then runs 800 ms past its 300 ms delay,
    // so any callback would have come.
    ASSERT_TRUE(QTest::qWaitFor([&] { return web.Requests().size() == 2; }, 5000));
    QTest::qWait(800);
    EXPECT_FALSE(called);
}

}  // namespace
