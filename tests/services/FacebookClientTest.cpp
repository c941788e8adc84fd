/*
 * Exercises the Facebook client functions against a FakeWebService, whose address reaches the
 * client through the TILEVISTA_FACEBOOK_ADDRESS environment variable. Each test scripts answers by
 * path with web.Answer and calls a client function. It then checks both the returned value and the
 * requests the fake recorded, in the order they arrived. Form bodies are read back with FormFields
 * and multipart bodies with ReceivedMultipart, so the checks compare names and values rather than
 * raw bytes. The last test needs no server and reads single JSON rows straight into friend and
 * photo records.
 */
#include "FacebookClient.h"

#include "FakeWebService.h"
#include "QtPrinters.h"
#include "ReceivedMultipart.h"
#include "ScopedEnvironment.h"
#include "TDateTime.h"

#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Sent as User-Agent by the client calls; the form test checks it arrives byte for byte.
const QString Agent = QStringLiteral("Tilevista V.1.2");
// The token holds '&' and '=', so the form checks show whether it survives encoding as one field.
const QString Token = QStringLiteral("tok&en=1");

// The fields of a form body, in order, decoded.
QList<std::pair<QString, QString>> FormFields(const QByteArray& body) {
    QList<std::pair<QString, QString>> fields;
    // QUrlQuery treats '+' as a literal plus, so form spaces are first rewritten as %20; the body
    // is copied because replace works in place. For example 'q=two+words' decodes to the pair q
    // and 'two words'.
    for (const auto& [name, value] :
         QUrlQuery(QString::fromUtf8(QByteArray(body).replace('+', "%20")))
             .queryItems(QUrl::FullyDecoded))
        fields.append({name, value});
    return fields;
}

// Gives each test a fresh fake server and points the client at it through the environment.
class FacebookClientTest : public testing::Test {
protected:
    FakeWebService web;
    // Declared after web so that web exists when its Address fills the variable; swapping the two
    // members would call Address on a server not yet constructed.
    ScopedEnvironment address{"TILEVISTA_FACEBOOK_ADDRESS", web.Address("/").toUtf8()};
};

TEST_F(FacebookClientTest, FormRequestsCarryTheirFieldsInOrder) {
    web.Answer("/fql", {.body = R"({"data":[]})"});
    web.Answer("/me/og.likes", {.body = R"({"id":"1"})"});
    // Two members whose expected JSON in the second case keeps this given order, albums before
    // photos.
    const FqlMultiQuery multi = {{"albums_100", ChangedAlbumsStatement(100, 1700000000)},
                                 {"photos_100", NewPhotosStatement(100, 1700000000)}};
    struct Case {
        const char* what;
        std::function<FacebookAnswer()> call;
        QByteArray target;
        QList<std::pair<QString, QString>> fields;
    };
    // Each case names the call, the path it must reach and the exact decoded form fields in order.
    // The FQL calls put method and access_token before q, while GraphPost puts the token before
    // its own fields.
    const Case cases[] = {
        {"single query",
         [] { return FqlQuery(SignedInUserStatement(), Token, Agent); },
         "/fql",
         {{"method", "get"},
          {"access_token", Token},
          {"q", "SELECT uid, name, profile_url FROM user WHERE uid = me()"}}},
        {"multi-query, members in the order given",
         [&] { return FqlMultiQueryAnswer(multi, Token, Agent, 30000); },
         "/fql",
         {{"method", "get"},
          {"access_token", Token},
          {"q",
           "{\"albums_100\":\"SELECT aid, modified FROM album WHERE (owner = 100) and (modified > "
           "1700000000)\",\"photos_100\":\"SELECT object_id, pid, aid, owner, link, created, "
           "modified, caption, images, like_info, comment_info FROM photo WHERE (aid IN ( SELECT "
           "aid FROM #albums_100)) and (created > 1700000000)\"}"}}},
        {"Graph POST, the token first",
         [] {
             // The object value carries '&' and '=', so the expected fields prove it stays one
             // field after encoding.
             return GraphPost("me/og.likes", {{"object", "http://example.org/page?a=1&b=2"}}, Token,
                              Agent);
         },
         "/me/og.likes",
         {{"access_token", Token}, {"object", "http://example.org/page?a=1&b=2"}}},
    };
    for (const Case& c : cases) {
        // Counting before and after shows that each call sends exactly one request, however many
        // the earlier cases sent.
        const qsizetype before = web.Requests().size();
        const FacebookAnswer answer = c.call();
        // Both scripted paths answer with JSON, so a decoded tree and no error are expected in
        // every case.
        EXPECT_TRUE(answer.decoded.ok) << c.what;
        EXPECT_TRUE(answer.tree) << c.what;
        ASSERT_EQ(web.Requests().size(), before + 1) << c.what;
        const FakeRequest request = web.Requests().last();
        EXPECT_EQ(request.method, "POST") << c.what;
        EXPECT_EQ(request.target, c.target) << c.what;
        EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded") << c.what;
        EXPECT_EQ(request.Header("User-Agent"), Agent.toUtf8()) << c.what;
        EXPECT_EQ(FormFields(request.body), c.fields) << c.what;
    }
}

TEST_F(FacebookClientTest, LikesUnlikesAndPostsPhotosWhereTheyBelong) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("beach.jpg");
    {
        // The inner scope closes the file, so its bytes are on disk before PostPhoto reads it.
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8 picture bytes");
    }
    for (const char* path : {"/10_20/likes", "/me/photos", "/777/photos"})
        web.Answer(path, {.body = "{}"});

    // Liking and unliking reach the same path, with POST and then DELETE, as the request checks
    // below show.
    EXPECT_EQ(LikePhoto("10_20", Token, true, Agent), 200);
    EXPECT_EQ(LikePhoto("10_20", Token, false, Agent), 200);
    // An album id of only blanks goes to /me/photos, while a real id goes to /<id>/photos.
    EXPECT_EQ(PostPhoto(picture, Token, "At the sea", "   ", Agent), 200);
    EXPECT_EQ(PostPhoto(picture, Token, "At the sea", "777", Agent), 200);
    // A file that cannot be read gives a false result and sends nothing, which is why only four
    // requests are counted.
    EXPECT_FALSE(PostPhoto(folder.filePath("missing.jpg"), Token, "", "", Agent));

    const QList<FakeRequest> requests = web.Requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/10_20/likes");
    // The like is sent as multipart with the token as its only part.
    const QList<ReceivedPart> like = ReceivedMultipart(requests[0]);
    ASSERT_EQ(like.size(), 1);
    EXPECT_EQ(like[0].name, "access_token");
    EXPECT_EQ(like[0].data, Token.toUtf8());

    EXPECT_EQ(requests[1].method, "DELETE");
    // The unlike has no body, so the token travels in the query.
    EXPECT_EQ(requests[1].target, "/10_20/likes?access_token=" + Token.toUtf8());

    EXPECT_EQ(requests[2].target, "/me/photos") << "an album id of blanks";
    EXPECT_EQ(requests[3].target, "/777/photos");
    const QList<ReceivedPart> post = ReceivedMultipart(requests[3]);
    ASSERT_EQ(post.size(), 3);
    EXPECT_EQ(post[0].name, "access_token");
    EXPECT_EQ(post[1].name, "message");
    EXPECT_EQ(post[1].data, "At the sea");
    EXPECT_EQ(post[2].name, "source");
    EXPECT_EQ(post[2].fileName, "beach.jpg");
    EXPECT_EQ(post[2].contentType, "image/jpg");
    EXPECT_EQ(post[2].data, "\xFF\xD8 picture bytes");
}

TEST_F(FacebookClientTest, AnswersDecodeIntoTreeAndErrorEnvelope) {
    struct Case {
        const char* what;
        FakeResponse answer;
        bool tree;
        bool ok;
        QString refusal;
    };
    // An expired token is recognised by code 190 with subcode 463 and gets the short refusal; any
    // other error envelope has its code and message spelled out. A body that is not JSON, or no
    // body at all, gives no tree and still no error, so callers must check tree apart from
    // decoded.ok.
    const Case cases[] = {
        {"rows", {.body = R"({"data":[{"name":"friends","fql_result_set":[]}]})"}, true, true, {}},
        {"an expired token",
         {.status = 400,
          .body = R"({"error":{"message":"Session has expired","type":"OAuthException",)"
                  R"("code":190,"error_subcode":463}})"},
         true,
         false,
         "expired token"},
        {"another error",
         {.status = 400, .body = R"({"error":{"message":"Try later","code":2}})"},
         true,
         false,
         "Facebook refused the request (code 2): Try later"},
        {"a body that is not JSON", {.body = "<html>down for maintenance</html>"}, false, true, {}},
        {"an error status without a body", {.status = 500}, false, true, {}},
    };
    for (const Case& c : cases) {
        // Answering /fql again replaces the previous script, so each case sees only its own
        // answer.
        web.Answer("/fql", c.answer);
        const FacebookAnswer answer =
            FqlMultiQueryAnswer({{"friends", FriendsStatement()}}, Token, Agent, 10000);
        EXPECT_EQ(answer.tree.has_value(), c.tree) << c.what;
        EXPECT_EQ(answer.decoded.ok, c.ok) << c.what;
        EXPECT_EQ(FacebookRefusal(answer.decoded), c.refusal) << c.what;
    }
    // The same kind of envelope through FqlQuery checks that type and error_subcode are copied
    // into the decoded response.
    web.Answer("/fql", {.status = 400,
                        .body = R"({"error":{"message":"m","type":"t","code":190,)"
                                R"("error_subcode":463}})"});
    const TFacebookResponse decoded = FqlQuery(SignedInUserStatement(), Token, Agent).decoded;
    EXPECT_EQ(decoded.type, "t");
    EXPECT_EQ(decoded.error_subcode, 463);

    // "data" that is not an array: no rows and no error.
    web.Answer("/fql", {.body = R"({"data":{"name":"friends"}})"});
    const FacebookAnswer odd =
        FqlMultiQueryAnswer({{"friends", FriendsStatement()}}, Token, Agent, 10000);
    EXPECT_TRUE(odd.decoded.ok);
    EXPECT_EQ(FqlResultSet(odd.tree, "friends"), nullptr);
}

TEST_F(FacebookClientTest, AServiceThatIsNotThereGivesNoAnswerAndNoError) {
    // Port 1 on the loopback address stands for a place where nothing answers; this variable
    // overrides the fixture's for this test.
    ScopedEnvironment nowhere("TILEVISTA_FACEBOOK_ADDRESS", "http://127.0.0.1:1/");
    const FacebookAnswer answer = FqlQuery(SignedInUserStatement(), Token, Agent);
    // A transport failure shows only in response; decoded stays ok because no error envelope was
    // read.
    EXPECT_TRUE(answer.response.Failed());
    EXPECT_FALSE(answer.tree);
    EXPECT_TRUE(answer.decoded.ok);
}

TEST_F(FacebookClientTest, ListsAlbumsWithTheirCoversPerOwner) {
    // Owner 100 has two albums, only one with a cover row; owner 200 has empty sets; owner 300 has
    // no element at all. Counts and heights are strings in some rows and numbers in others, so
    // both forms must be read.
    web.Answer("/fql", {.body = R"({"data":[
        {"name":"albums_100","fql_result_set":[
            {"name":"Holidays","object_id":"501","photo_count":"12","can_upload":true,
             "cover_object_id":"9001"},
            {"name":"Wall","object_id":"502","photo_count":3,"can_upload":false,
             "cover_object_id":"9002"}]},
        {"name":"covers_100","fql_result_set":[
            {"object_id":"9001","album_object_id":"501","caption":"Sunset","created":1700000000,
             "images":[{"source":"http://example.org/s.jpg","height":"480","width":640}],
             "like_info":{"like_count":4,"user_likes":1}}]},
        {"name":"albums_200","fql_result_set":[]},
        {"name":"covers_200","fql_result_set":[]}]})"});
    TFacebookAccount account;
    account.uid = 100;
    account.access_token = Token;

    const OwnerAlbums owners = ListAlbums(account, {100, 200, 300}, true, Agent);
    const FakeRequest request = web.Requests().last();
    // q is the last form field, as the form test above established.
    const QString q = FormFields(request.body).last().second;
    // For each owner the album query comes first and its cover query follows, selecting from the
    // album result by reference, before the next owner begins.
    EXPECT_TRUE(
        q.startsWith("{\"albums_100\":\"SELECT name, object_id, photo_count, can_upload, "
                     "cover_object_id FROM album WHERE owner = 100 order by name\","
                     "\"covers_100\":\"SELECT object_id, pid, aid, album_object_id, "
                     "owner, link, created, modified, caption, images, like_info, "
                     "comment_info FROM photo WHERE object_id IN (SELECT cover_object_id "
                     "FROM #albums_100) order by caption\",\"albums_200\""))
        << q.toStdString();

    ASSERT_EQ(owners.size(), 2) << "the owner without an answer element is left out";
    EXPECT_EQ(owners[0].first, 100);
    const TFacebookAlbums& albums = owners[0].second;
    ASSERT_EQ(albums.size(), 2);
    EXPECT_EQ(albums[0].name, "Holidays");
    EXPECT_EQ(albums[0].photo_count, 12);
    EXPECT_TRUE(albums[0].can_upload);
    EXPECT_EQ(albums[0].cover.object_id, "9001");
    EXPECT_EQ(albums[0].cover.caption, "Sunset");
    // Created is compared as local time made from the Unix seconds in the row.
    EXPECT_EQ(albums[0].cover.created, UnixSecondsToLocal(1700000000));
    ASSERT_EQ(albums[0].cover.images.size(), 1);
    EXPECT_EQ(albums[0].cover.images[0].height, 480);
    EXPECT_EQ(albums[0].cover.like_count, 4);
    EXPECT_TRUE(albums[0].cover.user_likes);
    EXPECT_TRUE(albums[1].cover.object_id.isEmpty()) << "no cover row for the second album";
    EXPECT_EQ(owners[1].first, 200);
    EXPECT_TRUE(owners[1].second.isEmpty());

    // Without covers only the album queries are sent.
    ListAlbums(account, {100}, false, Agent);
    // With covers off, the query sent for owner 100 has no covers_ member.
    EXPECT_FALSE(FormFields(web.Requests().last().body).last().second.contains("covers_"));
}

TEST_F(FacebookClientTest, ExchangesACodeForAToken) {
    struct Case {
        const char* what;
        FakeResponse answer;
        bool ok;
        QString token;
        qint64 expires;
    };
    // The token answer is form text, not JSON. The token is kept exactly as received, with its %2F
    // left undecoded, and a missing expires reads as 0. An error status gives ok false and no
    // token.
    const Case cases[] = {
        {"token and lifetime",
         {.body = "access_token=AAB%2Fx&expires=5183999"},
         true,
         "AAB%2Fx",
         5183999},
        {"no lifetime", {.body = "access_token=CCD"}, true, "CCD", 0},
        {"an error status",
         {.status = 400, .body = R"({"error":{"message":"Invalid code","code":100}})"},
         false,
         {},
         0},
    };
    for (const Case& c : cases) {
        web.Answer("/oauth/access_token", c.answer);
        const FacebookToken token =
            ExchangeCodeForToken("app1", "secret2", "http://localhost/back", "code3");
        EXPECT_EQ(token.ok, c.ok) << c.what;
        // status mirrors whatever status the fake answered, on success and on failure alike.
        EXPECT_EQ(token.status, c.answer.status) << c.what;
        EXPECT_EQ(token.accessToken, c.token) << c.what;
        EXPECT_EQ(token.expiresSeconds, c.expires) << c.what;
        // The app id, redirect address, secret and code go out as query fields in this order, with
        // the redirect address percent-encoded and no User-Agent.
        EXPECT_EQ(web.Requests().last().target,
                  "/oauth/access_token?client_id=app1&redirect_uri=http%3A%2F%2Flocalhost%2Fback"
                  "&client_secret=secret2&code=code3");
        EXPECT_TRUE(web.Requests().last().Header("User-Agent").isEmpty());
    }
}

TEST(FacebookRows, FriendsAndPhotosReadEveryField) {
    // The uid string does not fit a signed 64-bit value and reads back as -1. A JSON null middle
    // name reads as empty, and the text 'null' as a birthday reads as 0.
    const nlohmann::json person = nlohmann::json::parse(R"({
        "uid":"18446744073709551615","first_name":"Ada","middle_name":null,"last_name":"Byron",
        "pic_square":"http://example.org/a.jpg","birthday_date":"12/10/1815","sex":"female",
        "profile_url":"https://www.facebook.com/ada","username":"ada"})");
    const TFacebookFriend ada = FriendFromRow(person);
    EXPECT_EQ(ada.uid, -1);
    EXPECT_EQ(ada.first_name, "Ada");
    EXPECT_TRUE(ada.middle_name.isEmpty());
    EXPECT_EQ(ada.pic_square, "http://example.org/a.jpg");
    EXPECT_NE(ada.birthday, 0);
    EXPECT_EQ(FriendFromRow(nlohmann::json::parse(R"({"birthday_date":"null"})")).birthday, 0);

    // Numbers arrive as strings or as numbers, 0 and 1 stand for booleans, and an image without a
    // width reads as 0.
    const TFacebookPhoto photo = PhotoFromRow(nlohmann::json::parse(R"({
        "object_id":"10_20","pid":"p1","aid":"a1","owner":1234567890123,"link":"l",
        "created":"1700000000","modified":1700000600,"caption":"c",
        "images":[{"source":"s0","height":1,"width":2},{"source":"s1"}],
        "like_info":{"can_like":true,"like_count":"9","user_likes":0},
        "comment_info":{"can_comment":1,"comment_count":3}})"));
    EXPECT_EQ(photo.owner, 1234567890123);
    EXPECT_EQ(photo.created, UnixSecondsToLocal(1700000000));
    EXPECT_EQ(photo.modified, UnixSecondsToLocal(1700000600));
    ASSERT_EQ(photo.images.size(), 2);
    EXPECT_EQ(photo.images[1].source, "s1");
    EXPECT_EQ(photo.images[1].width, 0);
    EXPECT_EQ(photo.like_count, 9);
    EXPECT_TRUE(photo.can_like);
    EXPECT_FALSE(photo.user_likes);
    EXPECT_TRUE(photo.can_comment);
    EXPECT_EQ(photo.comment_count, 3);
    // cache_name and shown are not taken from the row and keep their defaults.
    EXPECT_TRUE(photo.cache_name.isEmpty());
    EXPECT_FALSE(photo.shown);
}

}  // namespace
