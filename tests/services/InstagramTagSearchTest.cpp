/*
 * Checks SearchInstagramTags against a FakeInstagram reached through the environment variable. The
 * tests cover how typed text becomes the query, how answers become rows and outcomes, and how a
 * stalled request ends. The outcome tells Found, NoResults and Failed apart. The rows keep the
 * answer's order.
 */
#include "InstagramTagSearch.h"

#include "FakeInstagram.h"
#include "QtPrinters.h"
#include "ScopedEnvironment.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using Outcome = InstagramTagSearch::Outcome;

const QString Token = QStringLiteral("tok-123");

// Formats each row as "name=count" so order and both values are compared together.
QStringList Names(const InstagramTagSearch& search) {
    QStringList names;
    for (const InstagramTagRow& row : search.rows) names << row.name + "=" + row.media_count;
    return names;
}

class InstagramTagSearchTest : public testing::Test {
protected:
    FakeInstagram fake;
    // Initialized from fake, which is declared first and so already exists.
    ScopedEnvironment address{"TILEVISTA_INSTAGRAM_ADDRESS", fake.BaseAddress().toUtf8()};
};

// Text is trimmed, then percent-encoded as UTF-8. Spaces become %20, not "+", and reserved signs
// are escaped. Letters, digits and "-._~" are sent as they are.
TEST_F(InstagramTagSearchTest, TheTypedTextIsTrimmedAndSentPercentEncodedAsUtf8) {
    struct Case {
        QString typed;
        QByteArray query;
    };
    const Case cases[] = {
        {"cats", "q=cats"},
        {"  été \t", "q=%C3%A9t%C3%A9"},
        {"new york", "q=new%20york"},
        {"a+b&c=d/e?", "q=a%2Bb%26c%3Dd%2Fe%3F"},
        {"snake_case-1.0~", "q=snake_case-1.0~"},
        {QString::fromUtf8("東京"), "q=%E6%9D%B1%E4%BA%AC"},
    };
    // The fake answers with one tag for any query, so every case here is Found.
    fake.SetTags({{"cats", 12}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(SearchInstagramTags(c.typed, Token).outcome, Outcome::Found);
        ASSERT_FALSE(fake.TagQueries().isEmpty());
        EXPECT_EQ(fake.TagQueries().last(), c.query + "&access_token=tok-123");
    }
}

// Elements lacking either name or media_count are dropped without failing the search. An empty or
// non-array data field is NoResults. Token errors, non-JSON bodies, server errors and an endless
// body are Failed, with no rows.
TEST_F(InstagramTagSearchTest, RowsKeepTheAnswersOrderAndFailureIsToldApartFromNoResults) {
    struct Case {
        const char* name;
        FakeResponse answer;
        Outcome outcome;
        QStringList rows;
    };
    const QJsonArray mixed{QJsonObject{{"name", "zebra"}, {"media_count", 5}},
                           QJsonObject{{"name", "no count"}}, QJsonObject{{"media_count", 9}},
                           QJsonObject{{"name", "apple"}, {"media_count", qint64(1234567890123)}}};
    const Case cases[] = {
        {"rows in order, incomplete ones left out",
         {.body = FakeInstagram::Envelope(mixed)},
         Outcome::Found,
         {"zebra=5", "apple=1234567890123"}},
        {"an empty data array",
         {.body = FakeInstagram::Envelope(QJsonArray{})},
         Outcome::NoResults,
         {}},
        {"no element with both",
         {.body = FakeInstagram::Envelope(QJsonArray{QJsonObject{{"name", "x"}}})},
         Outcome::NoResults,
         {}},
        {"data is not an array",
         {.body = FakeInstagram::Envelope(QJsonObject{})},
         Outcome::NoResults,
         {}},
        {"an expired token",
         FakeInstagram::Error(400, "OAuthAccessTokenException"),
         Outcome::Failed,
         {}},
        {"not JSON", FakeInstagram::Garbage(), Outcome::Failed, {}},
        {"a server error", {.status = 500, .body = "oops"}, Outcome::Failed, {}},
        {"an answer larger than any answer", {.body = "[", .endless = true}, Outcome::Failed, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake.Answer(QStringLiteral("tags/search"), c.answer);
        const InstagramTagSearch search = SearchInstagramTags(QStringLiteral("ca"), Token);
        EXPECT_EQ(search.outcome, c.outcome);
        EXPECT_EQ(Names(search), c.rows);
    }
}

// Blank text after trimming is NoResults without a request reaching the fake.
TEST_F(InstagramTagSearchTest, ABlankTextAsksNothing) {
    EXPECT_EQ(SearchInstagramTags(QStringLiteral("  \t "), Token).outcome, Outcome::NoResults);
    EXPECT_TRUE(fake.TagQueries().isEmpty());
}

// The fake never answers. A total timeout of 1500 must end the search well before the 8000 bound
// checked below.
TEST_F(InstagramTagSearchTest, AStalledSearchEndsAtItsBoundOrWhenStopped) {
    fake.Answer(QStringLiteral("tags/search"), FakeInstagram::Stalled());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(SearchInstagramTags("cats", Token, {.totalTimeoutMs = 1500}).outcome,
              Outcome::Failed);
    EXPECT_LT(clock.elapsed(), 8000);

    // The stop flag is already set before the call, so the search must give up at once and not
    // wait for the stalled answer.
    std::atomic<bool> stop{true};
    clock.restart();
    EXPECT_EQ(SearchInstagramTags("cats", Token, {.stopFlag = &stop}).outcome, Outcome::Failed);
    EXPECT_LT(clock.elapsed(), 8000);
}

}  // namespace
