/*
 * Drives the HTTP helpers and HttpClient::Perform against an in-process FakeWebService, checking
 * both the returned HttpResponse and what the fake recorded. Plain helpers such as HttpGet,
 * HttpPostForm and HttpDelete are checked for encoding, headers and error bodies. Requests built
 * with ServiceClientRequest add redirects, time-outs, a stop flag, size limits and trust through
 * extra authority files. Each failure case expects a HttpFailure value, no status and an empty
 * body. Each fixture test gets its own fake server, so recorded requests start empty.
 */
#include "FakeWebService.h"
#include "HttpClient.h"
#include "HttpHelpers.h"
#include "ReceivedMultipart.h"

#include <QDir>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

// Sent only where a request passes it; helpers called without it must send no User-Agent.
const QString UserAgent = QStringLiteral("Tilevista V.0.1.0.1");
// Requests that work end far sooner; this only catches one that hangs on its time-out.
constexpr auto HangBound = 5s;

// Paths in the order the fake received them, used to see which requests a redirect caused.
QList<QByteArray> TargetsOf(const QList<FakeRequest>& requests) {
    QList<QByteArray> targets;
    for (const FakeRequest& request : requests) targets.append(request.target);
    return targets;
}

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    // The old value is read before being overwritten so the destructor can restore it. The name
    // pointer is kept, not copied, so it must outlive the object, as the string literals passed
    // here do.
    ScopedEnvironment(const char* name, const QString& value)
        : m_name(name), m_saved(qgetenv(name)) {
        qputenv(name, value.toUtf8());
    }
    ~ScopedEnvironment() {
        // A null saved value means the variable was unset, so it is removed rather than left set
        // to an empty value.
        if (m_saved.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, m_saved);
    }

private:
    const char* m_name;
    QByteArray m_saved;
};

class Http : public ::testing::Test {
protected:
    FakeWebService fake;
};

TEST_F(Http, StatusesComeBackWithTheirBodiesAndTheAnswerTextKeepsErrorBodies) {
    struct Case {
        const char* path;
        int status;
        QByteArray body;
        QByteArray answer;  // what a worker parses
    };
    const QByteArray errorEnvelope = R"({"error":{"message":"Unknown path","code":803}})";
    // AnswerText keeps the body for 200 and for error statuses, so a worker can parse an error
    // envelope, but gives nothing for other successes such as 201.
    const std::vector<Case> cases = {
        {"/ok", 200, R"({"data":[1,2]})", R"({"data":[1,2]})"},
        {"/missing", 404, errorEnvelope, errorEnvelope},
        {"/broken", 500, "Internal error", "Internal error"},
        // A success other than 200 is no error, so there is no error body to keep.
        {"/created", 201, "made", ""},
    };
    for (const Case& c : cases) {
        fake.Answer(c.path, {.status = c.status,
                             .headers = {{"Content-Type", "application/json"}, {"X-Rate", "7"}},
                             .body = c.body});
        const HttpResponse response = HttpGet(fake.Address(c.path));
        SCOPED_TRACE(c.path);
        // An HTTP error status is not a failure: Failed stays false for 404 and 500 alike.
        EXPECT_FALSE(response.Failed()) << response.errorText.toStdString();
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.body, c.body);
        // The header was sent as X-Rate, so lookup ignores case.
        EXPECT_EQ(response.Header("x-rate"), "7");
        EXPECT_EQ(AnswerText(response), c.answer);
    }
}

TEST_F(Http, GetSendsItsTargetUserAgentAndHeaderLines) {
    fake.Answer("/feed", {.body = "items"});
    // Arguments are address, user, agent and raw header lines. Each 'Name: value' line arrives as
    // its own header, and an already encoded query is sent unchanged.
    const HttpResponse response =
        HttpGet(fake.Address("/feed?tag=a%20b&n=1"), {}, UserAgent,
                {QStringLiteral("Authorization: OAuth oauth_token=\"t1\""),
                 QStringLiteral("X-Client: tiles")});
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "items");
    const QList<FakeRequest> received = fake.Requests();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].target, "/feed?tag=a%20b&n=1");
    EXPECT_EQ(received[0].Header("User-Agent"), UserAgent.toUtf8());
    EXPECT_EQ(received[0].Header("Authorization"), "OAuth oauth_token=\"t1\"");
    EXPECT_EQ(received[0].Header("X-Client"), "tiles");
}

TEST_F(Http, AddressesArePercentEncodedAndNoUserAgentIsSentUnlessGiven) {
    // A space and a non-ASCII letter reach the server as %20 and as UTF-8 percent escapes.
    HttpGet(fake.Address(QStringLiteral("/search?q=two words&city=Z\u00FCrich")));
    const QList<FakeRequest> received = fake.Requests();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].target, "/search?q=two%20words&city=Z%C3%BCrich");
    EXPECT_TRUE(received[0].Header("User-Agent").isEmpty());
}

TEST_F(Http, FormPostSendsEachPairFormEncoded) {
    // Each line is split at its first '=' and the value is encoded with space as '+'. '&', '=',
    // '%', '~' and '/' are escaped, while '*', '-', '.' and '_' pass through. A line without '='
    // becomes a name with an empty value, so 'flag' is sent as 'flag='.
    const std::vector<std::pair<QStringList, QByteArray>> cases = {
        {{"a=1", "b=two words"}, "a=1&b=two+words"},
        {{"q=x&y=z"}, "q=x%26y%3Dz"},
        {{QStringLiteral("name=Zo\u00EB"), "note=50%~/"}, "name=Zo%C3%AB&note=50%25%7E%2F"},
        {{"flag", "empty="}, "flag=&empty="},
        {{"k*-._=v"}, "k*-._=v"},
    };
    fake.Answer("/comments", {.body = "ok"});
    for (const auto& [lines, body] : cases) {
        const HttpResponse response = HttpPostForm(fake.Address("/comments"), lines, UserAgent);
        EXPECT_EQ(response.status, 200);
        const FakeRequest received = fake.Requests().last();
        SCOPED_TRACE(body.toStdString());
        EXPECT_EQ(received.method, "POST");
        EXPECT_EQ(received.Header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(received.Header("User-Agent"), UserAgent.toUtf8());
        EXPECT_EQ(received.body, body);
    }
}

TEST_F(Http, FormPostReturnsAnErrorStatusWithItsErrorBody) {
    const QByteArray envelope = R"({"error":{"type":"OAuthException","code":190}})";
    fake.Answer("/oauth/access_token", {.status = 400, .body = envelope});
    const HttpResponse response =
        HttpPostForm(fake.Address("/oauth/access_token"), {"code=abc"}, UserAgent);
    // A 400 still counts as an answer: there is no failure, and both body and AnswerText hold the
    // error envelope.
    EXPECT_FALSE(response.Failed());
    EXPECT_EQ(response.status, 400);
    EXPECT_EQ(response.body, envelope);
    EXPECT_EQ(AnswerText(response), envelope);
}

TEST_F(Http, FormPostFromTextSplitsAtAmpersandsAndLineBreaks) {
    // Text is split at '&', '\n' and '\r\n' and empty pieces are dropped, so 'q=two words&&x=1&'
    // gives two fields.
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {"a=1&b=2\nc=3\r\nd=4", "a=1&b=2&c=3&d=4"},
        {"q=two words&&x=1&", "q=two+words&x=1"},
    };
    fake.Answer("/update", {.body = "ok"});
    for (const auto& [text, body] : cases) {
        EXPECT_EQ(HttpPostFormText(fake.Address("/update"), text, UserAgent).status, 200);
        EXPECT_EQ(fake.Requests().last().body, body) << text.toStdString();
    }
}

TEST_F(Http, MultipartPostDeliversFieldsAndFiles) {
    // The length is given because the data holds a zero byte; its CR LF and dashes look like
    // boundary text and must still come back intact.
    const QByteArray picture("\xFF\xD8\x00\r\n--\r\n\xFF\xD9", 10);
    fake.Answer("/me/photos", {.body = R"({"id":"1"})"});
    const HttpResponse response = HttpPostMultipart(
        fake.Address("/me/photos"),
        {{.name = "message", .value = QStringLiteral("Caf\u00E9 at noon").toUtf8()},
         {.name = "source",
          .value = picture,
          .fileName = "photo.jpg",
          .contentType = "image/jpeg"}},
        UserAgent);
    EXPECT_EQ(response.status, 200);
    const QList<ReceivedPart> parts = ReceivedMultipart(fake.Requests().last());
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "message");
    EXPECT_TRUE(parts[0].fileName.isEmpty());
    EXPECT_EQ(parts[0].data, QStringLiteral("Caf\u00E9 at noon").toUtf8());
    EXPECT_EQ(parts[1].name, "source");
    EXPECT_EQ(parts[1].fileName, "photo.jpg");
    EXPECT_EQ(parts[1].contentType, "image/jpeg");
    EXPECT_EQ(parts[1].data, picture);
}

TEST_F(Http, RawBodyIsSentAsGivenWithItsContentType) {
    const QByteArray json = R"({"text":"a=b&c d"})";
    fake.Answer("/statuses", {.body = "ok"});
    // A raw body skips form encoding, so the JSON with '&' and a space arrives byte for byte under
    // the given content type.
    HttpRequest request =
        ServiceClientRequest(HttpMethod::Post, fake.Address("/statuses"), UserAgent);
    request.content = HttpRawBody{json, QStringLiteral("application/json")};
    EXPECT_EQ(HttpClient::Perform(request).status, 200);
    const FakeRequest received = fake.Requests().last();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.Header("Content-Type"), "application/json");
    EXPECT_EQ(received.body, json);
}

TEST_F(Http, DeleteReachesTheServerAsDelete) {
    fake.Answer("/42/likes", {.body = "true"});
    const HttpResponse response = HttpDelete(fake.Address("/42/likes?access_token=t"), UserAgent);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "true");
    const FakeRequest received = fake.Requests().last();
    EXPECT_EQ(received.method, "DELETE");
    EXPECT_EQ(received.target, "/42/likes?access_token=t");
    EXPECT_EQ(received.Header("User-Agent"), UserAgent.toUtf8());
}

TEST_F(Http, BasicAuthenticationIsSentWhenAUserIsGiven) {
    struct Case {
        QString user;
        QString password;
        int status;
    };
    // The password holds ':' and must still be sent whole, as Basic with base64 of user:password.
    // An empty user sends no Authorization header, so the fake answers 401 just as for a wrong
    // password.
    const std::vector<Case> cases = {
        {"reader", "s3cret:x", 200},
        {"reader", "wrong", 401},
        {"", "", 401},
    };
    fake.Answer("/private.rss", {.body = "<rss/>", .user = "reader", .password = "s3cret:x"});
    for (const Case& c : cases) {
        const HttpResponse response =
            HttpGet(fake.Address("/private.rss"), c.user, UserAgent, {}, c.password);
        SCOPED_TRACE(c.password.toStdString());
        EXPECT_EQ(response.status, c.status);
        const QByteArray sent = fake.Requests().last().Header("Authorization");
        EXPECT_EQ(sent, c.user.isEmpty()
                            ? QByteArray()
                            : "Basic " + (c.user + ':' + c.password).toUtf8().toBase64());
    }
}

TEST_F(Http, ServiceRequestsFollowRedirectsButTheGetHelperDoesNot) {
    // The fake answers /old with a redirect to /new.
    fake.Answer("/old", FakeResponse::RedirectTo("/new"));
    fake.Answer("/new", {.body = "moved here"});

    const HttpResponse followed =
        HttpClient::Perform(ServiceClientRequest(HttpMethod::Get, fake.Address("/old"), UserAgent));
    EXPECT_EQ(followed.status, 200);
    EXPECT_EQ(followed.body, "moved here");
    EXPECT_EQ(TargetsOf(fake.Requests()), (QList<QByteArray>{"/old", "/new"}));

    // HttpGet returns the 302 itself, with its Location header found by lower-case name, and never
    // asks for /new.
    const HttpResponse kept = HttpGet(fake.Address("/old"));
    EXPECT_EQ(kept.status, 302);
    EXPECT_EQ(kept.Header("location"), "/new");
    EXPECT_EQ(TargetsOf(fake.Requests()), (QList<QByteArray>{"/old", "/new", "/old"}));
}

TEST_F(Http, ReadTimeOutEndsARequestTheServerStopsAnswering) {
    // One path waits 30 s before answering, and the other sends 10 bytes every 30 s. Both outlast
    // the 1000 ms read time-out, so each request ends as TimedOut with no status and nothing of
    // any partial body.
    const std::vector<std::pair<const char*, FakeResponse>> cases = {
        {"/silent", {.body = "late", .delayMs = 30000}},
        {"/stalled", {.body = QByteArray(100, 'x'), .pieceBytes = 10, .pieceIntervalMs = 30000}},
    };
    for (const auto& [path, script] : cases) {
        fake.Answer(path, script);
        HttpRequest request = ServiceClientRequest(HttpMethod::Get, fake.Address(path), UserAgent);
        request.readTimeoutMs = 1000;
        const auto start = Clock::now();
        const HttpResponse response = HttpClient::Perform(request);
        SCOPED_TRACE(path);
        // Staying under HangBound shows that the time-out, not the 30 s script, ended the call.
        EXPECT_LT(Clock::now() - start, HangBound);
        EXPECT_EQ(response.failure, HttpFailure::TimedOut);
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.isEmpty());
        EXPECT_TRUE(AnswerText(response).isEmpty());
    }
}

TEST_F(Http, TotalTimeOutEndsATransferThatNeverFallsSilent) {
    // A byte every 100 ms never trips the one-second read time-out; the whole would take 10 s.
    fake.Answer("/drip", {.body = QByteArray(100, 'x'), .pieceBytes = 1, .pieceIntervalMs = 100});
    HttpRequest request = ServiceClientRequest(HttpMethod::Get, fake.Address("/drip"), UserAgent);
    request.readTimeoutMs = 1000;
    // 1500 ms is past the one-second read time-out but far below the 10 s the drip takes, so only
    // the total limit can end it.
    request.totalTimeoutMs = 1500;
    const auto start = Clock::now();
    const HttpResponse response = HttpClient::Perform(request);
    EXPECT_LT(Clock::now() - start, HangBound);
    EXPECT_EQ(response.failure, HttpFailure::TimedOut);
    EXPECT_EQ(response.status, 0);
}

TEST_F(Http, StopFlagCancelsATransferMidway) {
    // Five seconds of body in pieces, so the flag is set while bytes are still coming.
    fake.Answer("/large", {.body = QByteArray(200, 'x'), .pieceBytes = 2, .pieceIntervalMs = 50});
    // Perform reads the flag through a pointer while stopper sets it from another thread, hence
    // std::atomic.
    std::atomic<bool> stop = false;
    HttpRequest request = ServiceClientRequest(HttpMethod::Get, fake.Address("/large"), UserAgent);
    request.stopFlag = &stop;
    Clock::time_point stoppedAt;
    // Waits until the fake has the request, giving up after HangBound, then 300 ms more. At one
    // 2-byte piece every 50 ms that is about 12 of 200 bytes before the flag is raised.
    std::thread stopper([&] {
        const auto giveUp = Clock::now() + HangBound;
        while (fake.Requests().isEmpty() && Clock::now() < giveUp)
            std::this_thread::sleep_for(10ms);
        std::this_thread::sleep_for(300ms);
        stoppedAt = Clock::now();
        stop = true;
    });
    const HttpResponse response = HttpClient::Perform(request);
    const auto returnedAt = Clock::now();
    // Joining before reading stoppedAt orders the thread's write before this read.
    stopper.join();
    EXPECT_EQ(response.failure, HttpFailure::Cancelled);
    EXPECT_EQ(response.status, 0);
    EXPECT_TRUE(response.body.isEmpty());
    // Returning within a second of the flag shows that the cancel acted mid-transfer rather than
    // after the 5 s body.
    EXPECT_LT(returnedAt - stoppedAt, 1s);
}

// Every body is held in memory whole: an answer beyond the request's size limit ends as too
// large, whether its Content-Length says so at the start or it only grows there, and nothing of
// what came is kept.
TEST_F(Http, AnAnswerBeyondItsSizeLimitEndsAsTooLarge) {
    // 64 KiB, small enough that the endless answers pass it quickly.
    constexpr qint64 Limit = 64 * 1024;
    struct Case {
        const char* path;
        FakeResponse script;
        bool tooLarge;
    };
    // A body of exactly the limit is accepted and one byte more is refused. A declared
    // Content-Length past the limit is refused before the slow body arrives, and endless bodies
    // are refused whatever their status.
    const std::vector<Case> cases = {
        {"/at-the-limit", {.body = QByteArray(Limit, 'a')}, false},
        {"/a-byte-more", {.body = QByteArray(Limit + 1, 'a')}, true},
        // Refused at the header: the rest of the body would take the read time-out to fail.
        {"/declared-larger",
         {.body = "ab", .pieceBytes = 1, .pieceIntervalMs = 30000, .declaredLength = Limit + 1},
         true},
        {"/without-end", {.body = QByteArray(4096, 'e'), .endless = true}, true},
        {"/error-without-end",
         {.status = 500, .body = QByteArray(4096, 'e'), .endless = true},
         true},
    };
    for (const Case& c : cases) {
        fake.Answer(c.path, c.script);
        HttpRequest request =
            ServiceClientRequest(HttpMethod::Get, fake.Address(c.path), UserAgent);
        request.sizeLimitBytes = Limit;
        const auto start = Clock::now();
        const HttpResponse response = HttpClient::Perform(request);
        SCOPED_TRACE(c.path);
        EXPECT_LT(Clock::now() - start, HangBound);
        // Too large keeps nothing that came: no status and an empty body.
        if (c.tooLarge) {
            EXPECT_EQ(response.failure, HttpFailure::TooLarge) << response.errorText.toStdString();
            EXPECT_EQ(response.status, 0);
            EXPECT_TRUE(response.body.isEmpty());
        } else {
            EXPECT_EQ(response.status, 200) << response.errorText.toStdString();
            EXPECT_EQ(response.body, c.script.body);
        }
    }
}

// Service answers and feeds are bound at 32 MiB whichever helper asks.
TEST_F(Http, ServiceAnswersTakeInNoMoreThanTheirLimit) {
    // A body of exactly AnswerSizeLimitBytes is still accepted whole.
    fake.Answer("/largest", {.body = QByteArray(AnswerSizeLimitBytes, 'a')});
    fake.Answer("/without-end", {.body = QByteArray(64 * 1024, 'e'), .endless = true});

    const HttpResponse largest = HttpGet(fake.Address("/largest"));
    EXPECT_EQ(largest.status, 200) << largest.errorText.toStdString();
    EXPECT_EQ(largest.body.size(), AnswerSizeLimitBytes);

    // The plain GET, a service request with no sizeLimitBytes set and a form POST all refuse the
    // endless body, so the limit holds without being set on the request.
    for (const HttpResponse& response :
         {HttpGet(fake.Address("/without-end")),
          HttpClient::Perform(
              ServiceClientRequest(HttpMethod::Get, fake.Address("/without-end"), UserAgent)),
          HttpPostForm(fake.Address("/without-end"), {"a=1"}, UserAgent)}) {
        EXPECT_EQ(response.failure, HttpFailure::TooLarge) << response.errorText.toStdString();
        EXPECT_TRUE(response.body.isEmpty());
    }
}

TEST(HttpTls, TrustsTheServerThroughAnAuthorityAddedByTheRequestOrTheEnvironment) {
    FakeWebService secure(FakeWebService::Security::Tls);
    secure.Answer("/graph", {.body = "secure"});

    HttpRequest request =
        ServiceClientRequest(HttpMethod::Get, secure.Address("/graph"), UserAgent);
    // Trust through the request is checked before the variable is set, so it cannot pass because
    // of the environment.
    request.extraCaFile = secure.AuthorityFile();
    const HttpResponse byRequest = HttpClient::Perform(request);
    EXPECT_EQ(byRequest.status, 200) << byRequest.errorText.toStdString();
    EXPECT_EQ(byRequest.body, "secure");

    // This is the local ScopedEnvironment. HttpGet, given no authority file of its own, must trust
    // the server through the variable.
    const ScopedEnvironment trust("TILEVISTA_EXTRA_CA_FILE", secure.AuthorityFile());
    const HttpResponse byEnvironment = HttpGet(secure.Address("/graph"));
    EXPECT_EQ(byEnvironment.status, 200) << byEnvironment.errorText.toStdString();
    EXPECT_EQ(byEnvironment.body, "secure");
}

TEST(HttpTls, RefusesACertificateNoTrustedAuthoritySigned) {
    FakeWebService secure(FakeWebService::Security::Tls);
    const FakeWebService other(FakeWebService::Security::Tls);
    secure.Answer("/graph", {.body = "secure"});
    const QString missing = QDir::temp().filePath(QStringLiteral("no-such-authority.pem"));
    // No extra authority, another server's authority and a file that does not exist all end as
    // TlsFailure.
    for (const QString& authority : {QString(), other.AuthorityFile(), missing}) {
        HttpRequest request =
            ServiceClientRequest(HttpMethod::Get, secure.Address("/graph"), UserAgent);
        request.extraCaFile = authority;
        const HttpResponse response = HttpClient::Perform(request);
        SCOPED_TRACE(authority.toStdString());
        EXPECT_EQ(response.failure, HttpFailure::TlsFailure) << response.errorText.toStdString();
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.body.isEmpty());
    }
    // The handshake fails before any request line, so the fake records none.
    EXPECT_TRUE(secure.Requests().isEmpty());
}

TEST(HttpFailures, TransportFailuresGiveNoStatusAndAnEmptyAnswer) {
    // Listening on port 0 picks a free port, and closing it leaves that port with nothing
    // listening, for a prompt refused connection.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString closedPort = QString::number(closed.serverPort());
    closed.close();
    // An unsupported scheme and text that is no address both end as BadAddress.
    const std::vector<std::pair<QString, HttpFailure>> cases = {
        {"http://127.0.0.1:" + closedPort + "/", HttpFailure::ConnectFailed},
        {"ftp://127.0.0.1:" + closedPort + "/", HttpFailure::BadAddress},
        {"not an address", HttpFailure::BadAddress},
    };
    for (const auto& [address, failure] : cases) {
        const auto start = Clock::now();
        const HttpResponse response = HttpGet(address);
        SCOPED_TRACE(address.toStdString());
        EXPECT_LT(Clock::now() - start, HangBound);
        EXPECT_EQ(response.failure, failure) << response.errorText.toStdString();
        EXPECT_FALSE(response.errorText.isEmpty());
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(AnswerText(response).isEmpty());
    }
}

TEST_F(Http, ConcurrentRequestsEachGetTheirOwnAnswer) {
    constexpr int Workers = 6;
    // Each worker gets its own path and a body of one letter, sent as four 16-byte pieces 20 ms
    // apart so the transfers overlap.
    for (int i = 0; i < Workers; ++i)
        fake.Answer(
            QStringLiteral("/w%1").arg(i),
            {.body = QByteArray(64, char('a' + i)), .pieceBytes = 16, .pieceIntervalMs = 20});
    // Sized up front so each thread writes only its own slot and nothing reallocates while threads
    // run.
    std::vector<HttpResponse> responses(Workers);
    std::vector<std::thread> workers;
    for (int i = 0; i < Workers; ++i)
        workers.emplace_back([&, i] {
            responses[i] = HttpClient::Perform(ServiceClientRequest(
                HttpMethod::Get, fake.Address(QStringLiteral("/w%1").arg(i)), UserAgent));
        });
    // Every worker is joined before its result is read.
    for (std::thread& worker : workers) worker.join();
    for (int i = 0; i < Workers; ++i) {
        EXPECT_EQ(responses[i].status, 200) << i;
        EXPECT_EQ(responses[i].body, QByteArray(64, char('a' + i))) << i;
    }
}

}  // namespace

// Needs no server, since Charset reads only the Content-Type header. The parameter name matches in
// any case, and single or double quotes and trailing blanks are stripped. Other parameters are
// skipped, and a missing or valueless charset gives empty.
TEST(HttpResponseCharset, ComesFromTheContentTypeParameter) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"text/xml; charset=ISO-8859-1", "ISO-8859-1"},
        {"application/rss+xml;Charset=\"utf-8\" ", "utf-8"},
        {"text/xml; format=flowed; charset='windows-1251'", "windows-1251"},
        {"text/xml", ""},
        {"", ""},
        {"text/xml; charset", ""},
    };
    for (const auto& [contentType, charset] : cases) {
        HttpResponse response;
        response.headers = {{"content-type", contentType}};
        EXPECT_EQ(response.Charset(), charset) << contentType.toStdString();
    }
}
