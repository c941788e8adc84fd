#include "DownloadPool.h"
#include "FakeWebService.h"
#include "HttpClient.h"
#include "PictureCache.h"
#include "PictureDownload.h"
#include "TestPictures.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <vector>

using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::steady_clock;

const QString UserAgent = QStringLiteral("Tilevista V.0.1.0.1");
// Downloads from the local fake end far sooner; this only catches one that hangs.
constexpr auto HangBound = 5s;

// Runs the main thread's events, as the program's event loop would, until done() or the bound.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = HangBound) {
    const QDeadlineTimer deadline(bound);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Files, folders and hidden leftovers (such as half-written temporary files).
QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray ContentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QList<QByteArray> TargetsOf(const QList<FakeRequest>& requests) {
    QList<QByteArray> targets;
    for (const FakeRequest& request : requests) targets.append(request.target);
    return targets;
}

class DownloadPoolTest : public ::testing::Test {
protected:
    QString Address(const QString& path) const { return fake.Address(path); }
    // The file a download of the address leaves with the extension.
    QString CachedPath(const QString& path, const QString& extension) const {
        return folder + MD5Name(Address(path)) + extension;
    }

    FakeWebService fake;
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/images/");
};

TEST_F(DownloadPoolTest, QueuedPicturesArriveUnderTheMD5NameOfTheirAddressAndTheirOwnKind) {
    struct Served {
        QString path;
        QByteArray bytes;
        QString extension;
    };
    std::vector<Served> pictures;
    for (int i = 0; i < 10; ++i) {
        // Paths say nothing of the kind, or say the wrong one: only the bytes count.
        const QString path = QStringLiteral("/p/%1%2").arg(i).arg(i % 3 == 0 ? ".jpg" : "");
        switch (i % 4) {
            case 0:
                pictures.push_back({path, EncodedPicture("PNG", 8 + i), ".png"});
                break;
            case 1:
                pictures.push_back({path, EncodedPicture("JPEG", 8 + i), ".jpg"});
                break;
            case 2:
                pictures.push_back({path, OnePixelGif, ".gif"});
                break;
            default:
                pictures.push_back({path, EncodedPicture("BMP", 8 + i), ".bmp"});
        }
    }
    DownloadPool pool(3, UserAgent);
    QStringList expectedFiles;
    for (int i = 0; i < int(pictures.size()); ++i) {
        const Served& picture = pictures[i];
        // Long enough that the transfers of a dispatch run overlap at the fake.
        fake.Answer(picture.path, {.body = picture.bytes, .delayMs = 150});
        // The name asked for does not matter: the download names the file by its address.
        if (i % 2 == 0)
            EXPECT_TRUE(pool.QueueImageDownload(Address(picture.path), folder, true));
        else
            pool.QueueImageDownloadAs(Address(picture.path), folder,
                                      QStringLiteral("asked-%1.jpg").arg(i));
        expectedFiles.append(MD5Name(Address(picture.path)) + picture.extension);
    }
    EXPECT_EQ(pool.QueueSize(), 10);

    ASSERT_TRUE(WaitUntil([&] { return pool.Idle(); }));
    expectedFiles.sort();
    EXPECT_EQ(EntriesOf(folder), expectedFiles);
    for (const Served& picture : pictures)
        EXPECT_EQ(ContentOf(CachedPath(picture.path, picture.extension)), picture.bytes)
            << picture.path.toStdString();
    const QList<FakeRequest> received = fake.Requests();
    EXPECT_EQ(received.size(), 10);
    for (const FakeRequest& request : received)
        EXPECT_EQ(request.Header("User-Agent"), UserAgent.toUtf8());
    EXPECT_EQ(fake.MostExchangesAtOnce(), 3);
}

TEST_F(DownloadPoolTest, OnlyAPictureInAnAnswerOf200LeavesAFile) {
    const QByteArray jpeg = EncodedPicture("JPEG", 12);
    const QByteArray png = EncodedPicture("PNG", 12);
    struct Case {
        QString path;
        FakeResponse response;
        QString extension;  // of the file left; none when empty
    };
    const std::vector<Case> cases = {
        {"/page", {.body = "<!DOCTYPE html><html><body>Sign in</body></html>"}, ""},
        {"/gone", {.status = 404, .body = jpeg}, ""},
        {"/broken", {.status = 500, .body = jpeg}, ""},
        {"/text", {.headers = {{"Content-Type", "image/jpeg"}}, .body = "not a picture"}, ""},
        {"/moved", FakeResponse::RedirectTo("/stored.png"), ".png"},
    };
    fake.Answer("/stored.png", {.body = png});
    DownloadPool pool(2, UserAgent);
    QStringList expectedFiles;
    for (const Case& c : cases) {
        fake.Answer(c.path, c.response);
        pool.QueueImageDownload(Address(c.path), folder, false);
        if (!c.extension.isEmpty()) expectedFiles.append(MD5Name(Address(c.path)) + c.extension);
    }
    // Nobody listens on port 1 of the local host.
    pool.QueueImageDownload(QStringLiteral("http://127.0.0.1:1/refused.jpg"), folder, false);

    ASSERT_TRUE(WaitUntil([&] { return pool.Idle(); }));
    EXPECT_EQ(EntriesOf(folder), expectedFiles);
    EXPECT_EQ(ContentOf(CachedPath("/moved", ".png")), png);
}

// A picture may be larger than any other answer, up to its own limit; one that goes beyond it
// is counted as too large and leaves the picture cached before untouched.
TEST_F(DownloadPoolTest, APictureAnswerIsBoundByThePictureSizeLimit) {
    const QByteArray png = EncodedPicture("PNG", 8);
    const QByteArray cachedBefore = EncodedPicture("PNG", 9);
    struct Case {
        const char* path;
        FakeResponse response;
        bool stored;
    };
    const std::vector<Case> cases = {
        {"/large", {.body = png + QByteArray(AnswerSizeLimitBytes, '\0')}, true},
        {"/without-end", {.body = png + QByteArray(64 * 1024, '\0'), .endless = true}, false},
        {"/declared-larger", {.body = png, .declaredLength = PictureSizeLimitBytes + 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QTemporaryDir caseFolder;
        const QString path = caseFolder.filePath(MD5Name(Address(c.path)) + QStringLiteral(".png"));
        WriteFile(path, cachedBefore);
        fake.Answer(c.path, c.response);
        DownloadPool pool(1, UserAgent);
        pool.QueueImageDownload(Address(c.path), caseFolder.path() + '/', false);
        ASSERT_TRUE(WaitUntil([&] { return pool.Idle(); }));
        EXPECT_EQ(pool.DownloadedCount(), c.stored ? 1 : 0);
        EXPECT_EQ(pool.TooLargeCount(), c.stored ? 0 : 1);
        EXPECT_EQ(ContentOf(path), c.stored ? c.response.body : cachedBefore);
        EXPECT_EQ(EntriesOf(caseFolder.path()), QStringList{QFileInfo(path).fileName()});
    }
}

TEST_F(DownloadPoolTest, AFileOfTheDownloadedSizeIsKeptAndAnyOtherReplaced) {
    const QByteArray picture = EncodedPicture("JPEG", 16);
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    // The kept file differs from the picture in every byte, so a rewrite would show.
    const QByteArray sameSize(picture.size(), 'x');
    const std::vector<Case> cases = {
        {"same size", sameSize, sameSize},
        {"smaller", "xxxxxxxxxx", picture},
        {"larger", picture + "trailing", picture},
        {"empty", "", picture},
    };
    fake.Answer("/picture", {.body = picture});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseFolder;
        const QString path =
            caseFolder.filePath(MD5Name(Address("/picture")) + QStringLiteral(".jpg"));
        WriteFile(path, c.before);
        DownloadPool pool(1, UserAgent);
        pool.QueueImageDownload(Address("/picture"), caseFolder.path() + '/', false);
        ASSERT_TRUE(WaitUntil([&] { return pool.Idle(); }));
        EXPECT_EQ(ContentOf(path), c.after);
    }
}

TEST_F(DownloadPoolTest, SkipIfCachedQueuesNothingWhenTheFolderHoldsThePicture) {
    struct Case {
        const char* name;
        QString cachedFile;  // extension of a file already there; none when empty
        QByteArray cachedBytes;
        bool skipIfCached;
        bool queued;
    };
    const std::vector<Case> cases = {
        {"nothing cached", "", "", true, true},
        {"cached as PNG", ".png", "\x89PNG picture", true, false},
        {"cached as JPEG", ".jpeg", "\xFF\xD8 picture", true, false},
        // A zero-byte file is a failed download, not a picture.
        {"empty file", ".jpg", "", true, true},
        {"other kind of file", ".webp", "RIFF picture", true, true},
        {"cached but not asked to skip", ".png", "\x89PNG picture", false, true},
    };
    const QString picture = Address("/a.jpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir caseFolder;
        if (!c.cachedFile.isEmpty())
            WriteFile(caseFolder.filePath(MD5Name(picture) + c.cachedFile), c.cachedBytes);
        DownloadPool pool(1, UserAgent);
        EXPECT_EQ(pool.QueueImageDownload(picture, caseFolder.path() + '/', c.skipIfCached),
                  c.queued);
        EXPECT_EQ(pool.QueueSize(), c.queued ? 1 : 0);
    }
}

TEST_F(DownloadPoolTest, EachDispatchRunTakesItsItemsFromTheEndTheChooserPicks) {
    struct Case {
        const char* name;
        int threads;
        std::vector<bool> takeNewest;  // one per dispatch run, the last one repeated
        // Requests in order of arrival, in groups whose order within is left to the threads.
        std::vector<std::set<QByteArray>> arrivals;
    };
    const std::vector<Case> cases = {
        {"newest", 1, {true}, {{"/E"}, {"/D"}, {"/C"}, {"/B"}, {"/A"}}},
        {"oldest", 1, {false}, {{"/A"}, {"/B"}, {"/C"}, {"/D"}, {"/E"}}},
        {"newest, then oldest", 1, {true, false}, {{"/E"}, {"/A"}, {"/B"}, {"/C"}, {"/D"}}},
        // The first run fills both threads from the same end; later runs take one item each.
        {"one choice a run", 2, {true, false}, {{"/E", "/D"}, {"/A", "/B", "/C"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeWebService service;
        DownloadPool pool(c.threads, UserAgent);
        size_t run = 0;
        pool.SetEndChooser([&] { return c.takeNewest[std::min(run++, c.takeNewest.size() - 1)]; });
        for (const char* path : {"/A", "/B", "/C", "/D", "/E"}) {
            service.Answer(path, {.body = OnePixelGif, .delayMs = 50});
            pool.QueueImageDownload(service.Address(path), folder, false);
        }
        ASSERT_TRUE(WaitUntil([&] { return pool.Idle(); }));

        const QList<QByteArray> targets = TargetsOf(service.Requests());
        qsizetype next = 0;
        for (const std::set<QByteArray>& group : c.arrivals) {
            ASSERT_LE(next + qsizetype(group.size()), targets.size());
            const std::set<QByteArray> arrived(targets.begin() + next,
                                               targets.begin() + next + group.size());
            EXPECT_EQ(arrived, group) << "from arrival " << next;
            next += qsizetype(group.size());
        }
        EXPECT_EQ(next, targets.size());
    }
}

TEST_F(DownloadPoolTest, StopDuringSlowTransfersReturnsAtOnceAndLeavesNothingBehind) {
    // 200 KB in pieces of 1 KB every 200 ms: 40 s if nobody stops it.
    const QByteArray large = EncodedPicture("BMP", 256);
    DownloadPool pool(3, UserAgent);
    for (int i = 0; i < 5; ++i) {
        const QString path = QStringLiteral("/slow/%1").arg(i);
        fake.Answer(path, {.body = large, .pieceBytes = 1024, .pieceIntervalMs = 200});
        pool.QueueImageDownload(Address(path), folder, false);
    }
    ASSERT_TRUE(WaitUntil([&] { return fake.Requests().size() == 3; }));
    WaitUntil([] { return false; }, 500ms);  // let some bytes arrive

    const Clock::time_point before = Clock::now();
    pool.Stop();
    EXPECT_LT(Clock::now() - before, HangBound);

    EXPECT_TRUE(pool.Idle());
    EXPECT_EQ(EntriesOf(folder), QStringList());
    EXPECT_FALSE(pool.QueueImageDownload(Address("/slow/9"), folder, false));
    EXPECT_EQ(pool.QueueSize(), 0);
    WaitUntil([] { return false; }, 100ms);  // a dispatch would run now
    EXPECT_EQ(fake.Requests().size(), 3);
}

// Every bound of a picture request divided by this, so that what takes a minute on a real line
// takes seconds here.
constexpr int TimeScale = 20;

HttpRequest ScaledPictureRequest(const QString& address) {
    HttpRequest request = PictureDownloadRequest(address, UserAgent);
    request.readTimeoutMs /= TimeScale;
    request.lowSpeedWindowMs /= TimeScale;
    if (request.totalTimeoutMs != NoTotalTimeout) request.totalTimeoutMs /= TimeScale;
    return request;
}

// Each request on a thread of its own, so that the slow cases of a table take their time side
// by side.
std::vector<HttpResponse> PerformAtOnce(const std::vector<HttpRequest>& requests) {
    std::vector<std::future<HttpResponse>> running;
    for (const HttpRequest& request : requests)
        running.push_back(
            std::async(std::launch::async, [request] { return HttpClient::Perform(request); }));
    std::vector<HttpResponse> responses;
    for (std::future<HttpResponse>& response : running) responses.push_back(response.get());
    return responses;
}

// A large picture on a slow line arrives however long it takes while it keeps up a low speed;
// a transfer that crawls below it is given up.
TEST_F(DownloadPoolTest, APictureDownloadIsBoundByItsSpeedNotByItsLength) {
    const HttpRequest scaled = ScaledPictureRequest({});
    ASSERT_GT(scaled.lowSpeedBytesPerSecond, 0);
    constexpr int PieceIntervalMs = 100;  // well inside the read time-out
    const int limitPerPiece = scaled.lowSpeedBytesPerSecond * PieceIntervalMs / 1000;
    // Longer than any service request may take, scaled alike.
    const int pieces = (DefaultTotalTimeoutMs / TimeScale + 1000) / PieceIntervalMs;
    struct Case {
        const char* name;
        int pieceBytes;
        bool arrives;
    };
    const std::vector<Case> cases = {
        {"steady at four times the limit", 4 * limitPerPiece, true},
        {"steady at half the limit", limitPerPiece / 2, false},
    };
    std::vector<HttpRequest> requests;
    for (const Case& c : cases) {
        const QString path = QStringLiteral("/picture/%1").arg(c.pieceBytes);
        fake.Answer(path, {.body = QByteArray(c.pieceBytes * pieces, 'p'),
                           .pieceBytes = c.pieceBytes,
                           .pieceIntervalMs = PieceIntervalMs});
        requests.push_back(ScaledPictureRequest(Address(path)));
    }
    const std::vector<HttpResponse> responses = PerformAtOnce(requests);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        if (cases[i].arrives) {
            EXPECT_EQ(responses[i].status, 200) << responses[i].errorText.toStdString();
            EXPECT_EQ(responses[i].body, QByteArray(cases[i].pieceBytes * pieces, 'p'));
        } else {
            EXPECT_EQ(responses[i].failure, HttpFailure::TimedOut);
            EXPECT_TRUE(responses[i].body.isEmpty());
        }
    }
}

// Only the read time-out is scaled here: with the real low-speed window and no total bound, it
// alone can end these within seconds.
TEST_F(DownloadPoolTest, APictureDownloadFromAServerThatFallsSilentEndsAtTheReadTimeOut) {
    const std::vector<std::pair<QString, FakeResponse>> cases = {
        {"/silent", {.body = OnePixelGif, .delayMs = 30000}},
        {"/stalled", {.body = QByteArray(1000, 'p'), .pieceBytes = 100, .pieceIntervalMs = 30000}},
    };
    std::vector<HttpRequest> requests;
    for (const auto& [path, script] : cases) {
        fake.Answer(path, script);
        requests.push_back(PictureDownloadRequest(Address(path), UserAgent));
        requests.back().readTimeoutMs /= TimeScale;
    }
    const Clock::time_point start = Clock::now();
    const std::vector<HttpResponse> responses = PerformAtOnce(requests);
    EXPECT_LT(Clock::now() - start, HangBound);
    for (const HttpResponse& response : responses) {
        EXPECT_EQ(response.failure, HttpFailure::TimedOut);
        EXPECT_EQ(response.status, 0);
    }
}

TEST_F(DownloadPoolTest, AFailedWriteIsTriedAgainForAWhileThenThePictureIsDropped) {
    const QByteArray picture = EncodedPicture("PNG", 10);
    fake.Answer("/picture", {.body = picture});
    fake.Answer("/next", {.body = OnePixelGif});
    const QString path = CachedPath("/picture", ".png");
    struct Case {
        const char* name;
        std::chrono::milliseconds obstacleFor;  // none: it stays
        bool written;
    };
    const std::vector<Case> cases = {
        {"obstacle cleared soon", 300ms, true},
        {"obstacle stays", 0ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder where the picture should go makes every write fail until it is removed.
        ASSERT_TRUE(QDir().mkpath(path));
        if (c.obstacleFor > 0ms) QTimer::singleShot(c.obstacleFor, [&] { QDir().rmdir(path); });
        DownloadPool pool(1, UserAgent);
        pool.QueueImageDownload(Address("/picture"), folder, false);
        ASSERT_TRUE(WaitUntil([&] { return pool.Idle(); }, PictureWriteRetryLimit + HangBound));
        EXPECT_EQ(ContentOf(path), c.written ? picture : QByteArray());
        // The thread is free for the next picture.
        pool.QueueImageDownload(Address("/next"), folder, false);
        ASSERT_TRUE(WaitUntil([&] { return pool.Idle(); }));
        EXPECT_EQ(ContentOf(CachedPath("/next", ".gif")), OnePixelGif);
        QDir(folder).removeRecursively();
    }
}

TEST_F(DownloadPoolTest, StopEndsTheRetriesOfAFailedWrite) {
    fake.Answer("/picture", {.body = OnePixelGif});
    const QString path = CachedPath("/picture", ".gif");
    ASSERT_TRUE(QDir().mkpath(path));
    DownloadPool pool(1, UserAgent);
    pool.QueueImageDownload(Address("/picture"), folder, false);
    ASSERT_TRUE(WaitUntil([&] { return fake.Requests().size() == 1; }));
    WaitUntil([] { return false; }, 300ms);  // the write has failed and is being retried

    const Clock::time_point before = Clock::now();
    pool.Stop();
    // Well below what is left of the retries.
    EXPECT_LT(Clock::now() - before, PictureWriteRetryLimit / 4);
    EXPECT_EQ(EntriesOf(folder), QStringList{MD5Name(Address("/picture")) + ".gif"});
}

}  // namespace
