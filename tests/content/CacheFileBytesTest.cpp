/*
 * Pins the exact bytes of every cache value type. For each golden entry, the JSON value is saved
 * through the type's saveFromJson, the written file must equal the hex bytes, and those bytes must
 * decode back to the same JSON. A helper walks each golden value and reports any leaf that is
 * empty, zero, false, or repeats another field's text or number, so every field of every golden
 * carries a value of its own. Finally the goldens must name exactly the types registered in
 * CacheValueTypes, so a newly registered type fails here until it gets a golden.
 */
#include "CacheValueTypes.h"

#include "QtPrinters.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Serializes to compact text so two values can be compared as strings. QJsonObject keeps its keys
// sorted, so two objects with the same members give the same text whatever order they were built
// in. A value that is neither an array nor an object turns into an empty object's document.
std::string JsonText(const QJsonValue& json) {
    const QJsonDocument document =
        json.isArray() ? QJsonDocument(json.toArray()) : QJsonDocument(json.toObject());
    return document.toJson(QJsonDocument::Compact).toStdString();
}

// The fields of a value in JSON form that hold nothing of their own: an empty text or list, 0,
// false, or a text or number that another field holds too (a flag can only be true).
void CollectSharedOrEmpty(const QJsonValue& json, const QString& path, QSet<QString>& seen,
                          QStringList& found) {
    // Containers hold nothing of their own. Their leaves are visited with a growing path such as
    // value[0].images[0].height, so a failure names the exact field.
    if (json.isObject()) {
        const QJsonObject object = json.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            CollectSharedOrEmpty(*member, path + '.' + member.key(), seen, found);
        return;
    }
    if (json.isArray()) {
        const QJsonArray array = json.toArray();
        // An empty list is reported because its elements would never be written, leaving their
        // encoding unpinned.
        if (array.isEmpty()) found << path;
        for (qsizetype i = 0; i < array.size(); ++i)
            CollectSharedOrEmpty(array[i], path + QStringLiteral("[%1]").arg(i), seen, found);
        return;
    }
    if (json.isBool()) {
        // A flag has only two values, so distinctness cannot be asked of it; the only rule is that
        // it is not false.
        if (!json.toBool()) found << path;
        return;
    }
    // Texts and numbers share one seen set, but a prefix keeps them apart: the text "7" gives s7
    // and the number 7 gives n7. Numbers go through QVariant, so 100013 becomes n100013 and
    // 45000.5 becomes n45000.5. An id64 written as a JSON text counts as a text.
    const QString key = json.isString() ? 's' + json.toString() : 'n' + json.toVariant().toString();
    // The bare prefix "s" is the empty text and "n0" is zero. A repeat is reported only where it
    // occurs again: if two fields both hold "b", only the later path is listed.
    if (key == QLatin1String("s") || key == QLatin1String("n0") || seen.contains(key))
        found << path;
    // The insert comes after the check, so the first occurrence of a value is never reported.
    seen.insert(key);
}

// Returns the offending paths in visiting order, rooted at "value"; an empty list means every leaf
// is non-empty and distinct.
QStringList FieldsWithoutAValueOfTheirOwn(const QJsonValue& json) {
    QSet<QString> seen;
    QStringList found;
    CollectSharedOrEmpty(json, QStringLiteral("value"), seen, found);
    return found;
}

// Returns an empty array when the file cannot be opened, so a missing file shows up as a byte
// mismatch instead of stopping the test.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One pinned case: the registered type name, its value as JSON text, and the exact file as hex.
// Adjacent string literals join into a single value.
struct Golden {
    const char* type;
    const char* value;  // JSON, fields by name
    const char* bytes;  // hexadecimal
};

// Written once by this code, and checked by hand against the .arr form (ArrEncoding.h): "TVARR",
// the type name as a text, the version 1; then each record's fields in their order, numbers
// little-endian (id64 in 8 bytes, count 4, short count 2, byte value 1), a time as an 8-byte
// IEEE double, a flag as one byte, a text as its UTF-8 length (4 bytes) and bytes, a list as its
// element count (4 bytes) and elements. The first text of each value holds "é" (C3 A9).
const Golden Goldens[] = {
    {"TFacebookFriends",
     R"([{"birthday":45000.5,"first_name":"éb","last_name":"c","middle_name":"d","pic":"e",)"
     R"("pic_big":"f","pic_small":"g","pic_square":"h","profile_url":"i","sex":"j",)"
     R"("uid":"1000000000010","username":"l"}])",
     "5456415252100000005446616365626f6f6b467269656e647301000000010000"
     "000000000010f9e54003000000c3a96201000000630100000064010000006501"
     "00000066010000006701000000680100000069010000006a0a10a5d4e8000000"
     "010000006c"},
    {"TFacebookPhotos",
     R"([{"aid":"b","cache_name":"éa","can_comment":true,"can_like":true,"caption":"c",)"
     R"("comment_count":100013,"created":45003.5,"images":[{"height":100010,"source":"j",)"
     R"("width":100011}],"like_count":100012,"link":"e","modified":45005.5,"object_id":"g",)"
     R"("owner":"1000000000007","pid":"i","shown":true,"user_likes":true}])",
     "54564152520f0000005446616365626f6f6b50686f746f730100000001000000"
     "03000000c3a961010000006201000000630000000070f9e54001000000650000"
     "0000b0f9e54001000000670710a5d4e800000001000000690100000001000000"
     "6aaa860100ab86010001ac8601000101ad86010001"},
    {"TInstagramPhotos",
     R"([{"attribution":{"itunes_url":"c","name":"d","website":"b"},"author_text":"bj",)"
     R"("cache_name":"éa","caption":{"created_time":45004.5,"from":{"full_name":"f",)"
     R"("id":"g","profile_picture":"h","username":"i"},"id":"j","text":"k","text_flat":"l",)"
     R"("text_markup":"m"},"comments":{"count":100013,"data":[{"created_time":45014.5,)"
     R"("from":{"full_name":"p","id":"q","profile_picture":"r","username":"s"},"id":"t",)"
     R"("text":"u"}]},"created_time":45021.5,"filter":"w","id":"x",)"
     R"("images":{"low_resolution":{"height":100024,"url":"z","width":100026},)"
     R"("standard_resolution":{"height":100027,"url":"ac","width":100029},)"
     R"("thumbnail":{"height":100030,"url":"af","width":100032}},"info_text":"bi",)"
     R"("likes":{"count":100039,"data":[{"full_name":"ao","id":"ap","profile_picture":"aq",)"
     R"("username":"ar"}]},"link":"as","location":{"id":"at","latitude":"au",)"
     R"("longitude":"av"},"shown":true,"tags":["aw"],"type":"ax","user":{"bio":"ay",)"
     R"("bio_markup":"bh","followed_by":100051,"follows":100052,"full_name":"bc","id":"bd",)"
     R"("media":100053,"profile_picture":"be","username":"bf","website":"bg"},)"
     R"("user_has_liked":true,"videos":{"low_resolution":{"height":100033,"url":"ai",)"
     R"("width":100035},"standard_resolution":{"height":100036,"url":"al","width":100038}}}])",
     "54564152521000000054496e7374616772616d50686f746f7301000000010000"
     "0003000000c3a961010100000062010000006301000000640000000090f9e540"
     "0100000066010000006701000000680100000069010000006a010000006b0100"
     "00006c010000006dad8601000100000000000000d0fae5400100000070010000"
     "0071010000007201000000730100000074010000007500000000b0fbe5400100"
     "0000770100000078b8860100010000007aba860100bb860100020000006163bd"
     "860100be860100020000006166c0860100c1860100020000006169c3860100c4"
     "86010002000000616cc6860100c78601000100000002000000616f0200000061"
     "7002000000617102000000617202000000617302000000617402000000617502"
     "000000617601000000020000006177020000006178020000006179d3860100d4"
     "860100d586010002000000626302000000626402000000626502000000626602"
     "00000062670200000062680102000000626902000000626a"},
    {"TInstagramUsersAndPhotos",
     R"([{"photos":[{"attribution":{"itunes_url":"m","name":"n","website":"l"},)"
     R"("author_text":"bt","cache_name":"k","caption":{"created_time":45014.5,)"
     R"("from":{"full_name":"p","id":"q","profile_picture":"r","username":"s"},"id":"t",)"
     R"("text":"u","text_flat":"v","text_markup":"w"},"comments":{"count":100023,)"
     R"("data":[{"created_time":45024.5,"from":{"full_name":"z","id":"aa",)"
     R"("profile_picture":"ab","username":"ac"},"id":"ad","text":"ae"}]},)"
     R"("created_time":45031.5,"filter":"ag","id":"ah",)"
     R"("images":{"low_resolution":{"height":100034,"url":"aj","width":100036},)"
     R"("standard_resolution":{"height":100037,"url":"am","width":100039},)"
     R"("thumbnail":{"height":100040,"url":"ap","width":100042}},"info_text":"bs",)"
     R"("likes":{"count":100049,"data":[{"full_name":"ay","id":"az","profile_picture":"ba",)"
     R"("username":"bb"}]},"link":"bc","location":{"id":"bd","latitude":"be",)"
     R"("longitude":"bf"},"shown":true,"tags":["bg"],"type":"bh","user":{"bio":"bi",)"
     R"("bio_markup":"br","followed_by":100061,"follows":100062,"full_name":"bm","id":"bn",)"
     R"("media":100063,"profile_picture":"bo","username":"bp","website":"bq"},)"
     R"("user_has_liked":true,"videos":{"low_resolution":{"height":100043,"url":"as",)"
     R"("width":100045},"standard_resolution":{"height":100046,"url":"av",)"
     R"("width":100048}}}],"user":{"bio":"éa","bio_markup":"j","followed_by":100001,)"
     R"("follows":100002,"full_name":"e","id":"f","media":100003,"profile_picture":"g",)"
     R"("username":"h","website":"i"}}])",
     "54564152521800000054496e7374616772616d5573657273416e6450686f746f"
     "73010000000100000003000000c3a961a1860100a2860100a386010001000000"
     "650100000066010000006701000000680100000069010000006a010000000100"
     "00006b01010000006c010000006d010000006e00000000d0fae5400100000070"
     "0100000071010000007201000000730100000074010000007501000000760100"
     "000077b7860100010000000000000010fce540010000007a0200000061610200"
     "0000616202000000616302000000616402000000616500000000f0fce5400200"
     "00006167020000006168c286010002000000616ac4860100c586010002000000"
     "616dc7860100c8860100020000006170ca860100cb860100020000006173cd86"
     "0100ce860100020000006176d0860100d1860100010000000200000061790200"
     "0000617a02000000626102000000626202000000626302000000626402000000"
     "626502000000626601000000020000006267020000006268020000006269dd86"
     "0100de860100df86010002000000626d02000000626e02000000626f02000000"
     "627002000000627102000000627201020000006273020000006274"},
    {"TTwitterTweets",
     R"([{"author_text":"bx","created_at":45000.5,"current_user_retweet":"1000000000001",)"
     R"("entities":{"hashtags":[{"indices":[12],"text":"éd"}],"media":[{"display_url":"r",)"
     R"("expanded_url":"s","id":"1000000000013","indices":[22],"media_url":"o",)"
     R"("media_url_https":"p","sizes":{"large":{"h":321,"resize":"w","w":320},)"
     R"("medium":{"h":324,"resize":"z","w":323},"small":{"h":327,"resize":"ac","w":326},)"
     R"("thumb":{"h":330,"resize":"af","w":329}},"type":"t","url":"q"}],)"
     R"("urls":[{"display_url":"g","expanded_url":"h","indices":[14],"url":"f"}],)"
     R"("user_mentions":[{"id":"1000000000009","indices":[18],"name":"l",)"
     R"("screen_name":"k"}]},"favorited":true,"id":"1000000000032",)"
     R"("in_reply_to_screen_name":"ah","in_reply_to_status_id":"1000000000034",)"
     R"("in_reply_to_user_id":"1000000000035","info_text":"by","possibly_sensitive":true,)"
     R"("retweet_count":100036,"retweeted":true,"shown":true,"source":"al","text":"am",)"
     R"("truncated":true,"user":{"avatar_cache_name":"bn","avatar_url":"bm",)"
     R"("banner_cache_name":"bj","banner_mobile_url":"bi","contributors_enabled":true,)"
     R"("created_at":45039.5,"default_profile":true,"default_profile_image":true,)"
     R"("description":"ao","entities":{"description":[{"display_url":"ar",)"
     R"("expanded_url":"as","indices":[51],"url":"aq"}],"url":[{"display_url":"av",)"
     R"("expanded_url":"aw","indices":[55],"url":"au"}]},"favourites_count":100049,)"
     R"("follow_request_sent":true,"followers_count":100050,"following":true,)"
     R"("geo_enabled":true,"id":"1000000000051","is_translator":true,"lang":"ba",)"
     R"("listed_count":100053,"location":"bc","name":"bd","notifications":true,)"
     R"("profile_background_color":"be","profile_background_image_url":"bf",)"
     R"("profile_background_image_url_https":"bg","profile_background_tile":true,)"
     R"("profile_banner_url":"bh","profile_image_url":"bk","profile_image_url_https":"bl",)"
     R"("profile_link_color":"bo","profile_sidebar_border_color":"bp",)"
     R"("profile_sidebar_fill_color":"bq","profile_text_color":"br",)"
     R"("profile_use_background_image":true,"protected":true,"screen_name":"bs",)"
     R"("show_all_inline_media":true,"statuses_count":100071,"time_zone":"bu","url":"bv",)"
     R"("utc_offset":100074,"verified":true}}])",
     "54564152520e0000005454776974746572547765657473010000000100000000"
     "00000010f9e5400110a5d4e800000001000000010000000c03000000c3a96401"
     "000000010000000e010000006601000000670100000068010000000100000012"
     "0910a5d4e8000000010000006b010000006c0100000001000000160d10a5d4e8"
     "000000010000006f010000007001000000710100000072010000007301000000"
     "7440014101010000007743014401010000007a4601470102000000616349014a"
     "01020000006166012010a5d4e80000000200000061682210a5d4e80000002310"
     "a5d4e800000001c48601000102000000616c02000000616d010100000000f0fd"
     "e540010102000000616f01000000010000003302000000617102000000617202"
     "0000006173010000000100000037020000006175020000006176020000006177"
     "d18601000101d2860100013310a5d4e800000001020000006261d58601000200"
     "0000626302000000626401020000006265020000006266020000006267010200"
     "0000626802000000626902000000626a02000000626b02000000626c02000000"
     "626d02000000626e02000000626f020000006270020000006271020000006272"
     "010102000000627301e7860100020000006275020000006276ea860100010102"
     "0000006278020000006279"},
    {"TTwitterTrends",
     R"({"as_of":45000.5,"created_at":45001.5,"locations":[{"name":"f","woeid":"g"}],)"
     R"("trends":[{"name":"éc","query":"d","url":"e"}]})",
     "54564152520e00000054547769747465725472656e6473010000000000000010"
     "f9e5400000000030f9e5400100000003000000c3a96301000000640100000065"
     "0100000001000000660100000067"},
    {"TRSSItems",
     R"([{"author":"c","category":"d","comments":"g","description":"b","imagesMD5":["m"],)"
     R"("link":"f","photos":["l"],"pubDate":45004.5,"shown":true,"source":"h","text":"j",)"
     R"("title":"éa","title_flat":"i","urls":["k"]}])",
     "545641525209000000545253534974656d73010000000100000003000000c3a9"
     "610100000062010000006301000000640000000090f9e5400100000066010000"
     "006701000000680100000069010000006a01000000010000006b010000000100"
     "00006c01000000010000006d01"},
    {"TPinterestRSSItems",
     R"([{"cache_name":"g","image_url":"e","link":"d","path":"f","pubDate":45002.5,)"
     R"("text":"b","title":"éa"}])",
     "5456415252120000005450696e7465726573745253534974656d730100000001"
     "00000003000000c3a96101000000620000000050f9e540010000006401000000"
     "6501000000660100000067"},
    {"TComputerPhotos", R"([{"path":"éa","shown":true,"sort_key":"b"}])",
     "54564152520f00000054436f6d707574657250686f746f730100000001000000"
     "03000000c3a961010000006201"},
};

// Every field holds a value of its own, given by name, so a field that moves, goes, or changes
// its kind changes the bytes. Bytes that change on purpose make the caches of earlier runs
// unreadable: that calls for a new version in the header.
TEST(CacheFileBytes, EveryTypeIsWrittenAsItsGoldenBytesAndTheyReadBack) {
    // All files share one temporary folder, named type.arr, which is removed when the test ends.
    QTemporaryDir dir;
    QStringList covered;
    for (const Golden& golden : Goldens) {
        // Labels every failure inside the loop with the golden's type name.
        SCOPED_TRACE(golden.type);
        covered << QLatin1String(golden.type);
        // ASSERT ends the test on an unknown name, since the code below would dereference a null
        // type.
        const CacheValueType* type = FindCacheValueType(QLatin1String(golden.type));
        ASSERT_TRUE(type);
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(golden.value, &parseError);
        ASSERT_EQ(parseError.error, QJsonParseError::NoError)
            << parseError.errorString().toStdString();
        // One golden is a single object and the rest are lists, so the document's top-level kind
        // decides which wrapper to use.
        const QJsonValue value =
            document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        // Checked before any bytes: if two fields held the same value, swapping them in the
        // encoder would still match the golden.
        EXPECT_EQ(FieldsWithoutAValueOfTheirOwn(value), QStringList());
        // The comparisons below run on hex text, so a mismatch prints readably in the failure
        // message.
        const QByteArray expected = QByteArray::fromHex(golden.bytes);

        const QString path = dir.filePath(QLatin1String(golden.type) + QStringLiteral(".arr"));
        QString error;
        // On failure, saveFromJson fills error, which is printed with the assertion.
        ASSERT_TRUE(type->saveFromJson(path, value, error)) << error.toStdString();
        EXPECT_EQ(FileBytes(path).toHex().toStdString(), expected.toHex().toStdString());
        QJsonValue loaded;
        // Decoding starts from the golden bytes rather than the written file, so reading is still
        // checked when writing went wrong.
        ASSERT_TRUE(type->decodeToJson(expected, loaded));
        // Compared as compact text; the sorted keys make the order of names in the golden literal
        // irrelevant.
        EXPECT_EQ(JsonText(loaded), JsonText(value));
    }
    QStringList all;
    for (const CacheValueType& type : CacheValueTypes()) all << type.name;
    // Both lists are sorted, so the order of the goldens does not matter. A type listed twice in
    // Goldens makes covered longer, which also fails.
    covered.sort();
    all.sort();
    EXPECT_EQ(covered, all);
}

}  // namespace
