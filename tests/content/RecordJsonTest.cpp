/*
 * Tests the JSON mapping of cache records. Every cache value type must survive ToJson, JSON text
 * and FromJson unchanged, and ids are written as decimal texts. Each kind of mismatched, missing
 * or unknown field is rejected with an error that names its path from "value", and the target is
 * left as it was. Mismatch cases start from a valid record's JSON and apply one change.
 */
#include "RecordJson.h"

#include <QJsonDocument>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "SampleRecords.h"

namespace {
// Round-trips through ToJsonText so a test sees what a cache file gives back, not the in-memory
// value. Arrays and objects go separately because a QJsonDocument holds one or the other.
QJsonValue ThroughText(const QJsonValue& value) {
    const QByteArray text = value.isArray() ? ToJsonText(QJsonDocument(value.toArray()))
                                            : ToJsonText(QJsonDocument(value.toObject()));
    const QJsonDocument parsed = QJsonDocument::fromJson(text);
    return parsed.isArray() ? QJsonValue(parsed.array()) : QJsonValue(parsed.object());
}

struct Mismatch {
    const char* change;
    std::function<void(QJsonObject& record)> apply;
    const char* error;
};

// Starting from a copy of untouched means a FromJson that wrote part of the value before failing
// shows up as an inequality, besides the false result and the exact error text.
template <class T>
void ExpectRejected(const QJsonValue& json, const char* expectedError, const T& untouched) {
    T value = untouched;
    QString error;
    EXPECT_FALSE(FromJson(json, value, error));
    EXPECT_EQ(error.toStdString(), expectedError);
    EXPECT_EQ(value, untouched);
}
}  // namespace

TEST(RecordJson, EveryCacheValueReadsBackFromItsJsonText) {
    // SampleValue gives every field a non-default value, so a dropped or swapped field cannot read
    // back equal.
    ForEachCacheValueType([]<class T>() {
        SCOPED_TRACE(CacheValueName<T>);
        const T sample = SampleValue<T>();
        T read;
        QString error;
        ASSERT_TRUE(FromJson(ThroughText(ToJson(sample)), read, error)) << error.toStdString();
        EXPECT_EQ(read, sample);
    });
}

TEST(RecordJson, RecordsAreObjectsWithIdsAsDecimalTexts) {
    TTwitterTweetEntitiesUser_mention mention;
    mention.indices = {0, 255};
    // The smallest qint64 has no positive counterpart, so this checks that the text keeps the sign
    // and every digit. An unset name still appears as an empty text.
    mention.id = std::numeric_limits<qint64>::min();
    mention.screen_name = QStringLiteral("zoë");
    const QJsonObject expected{{"indices", QJsonArray{0, 255}},
                               {"id", "-9223372036854775808"},
                               {"screen_name", "zoë"},
                               {"name", ""}};
    EXPECT_EQ(ToJson(mention), expected);
}

TEST(RecordJson, MismatchesNameTheFieldAndLeaveTheValue) {
    TFacebookPhotos photos(1);
    photos[0].images.resize(2);
    // Two default images give the "deep in a list" case a second element to corrupt, so its path
    // shows index 1.
    const QJsonObject valid = ToJson(photos[0]).toObject();
    const std::vector<Mismatch> cases = {
        {"number for text", [](QJsonObject& r) { r["caption"] = 5; },
         "value[0].caption: expected a text, found 5"},
        {"number for id64", [](QJsonObject& r) { r["owner"] = 12; },
         "value[0].owner: expected a 64-bit id as a decimal text, found 12"},
        {"id64 out of range", [](QJsonObject& r) { r["owner"] = "9223372036854775808"; },
         "value[0].owner: expected a 64-bit id as a decimal text, found \"9223372036854775808\""},
        {"id64 not a number", [](QJsonObject& r) { r["owner"] = "12a"; },
         "value[0].owner: expected a 64-bit id as a decimal text, found \"12a\""},
        {"fraction for count", [](QJsonObject& r) { r["like_count"] = 1.5; },
         "value[0].like_count: expected an integer from -2147483648 to 2147483647, found 1.5"},
        {"count out of range", [](QJsonObject& r) { r["like_count"] = 2147483648.0; },
         "value[0].like_count: expected an integer from -2147483648 to 2147483647, found "
         "2147483648"},
        {"number for flag", [](QJsonObject& r) { r["shown"] = 1; },
         "value[0].shown: expected true or false, found 1"},
        {"text for time", [](QJsonObject& r) { r["created"] = "yesterday"; },
         "value[0].created: expected a time in days (a number), found a text"},
        {"null for time", [](QJsonObject& r) { r["modified"] = QJsonValue::Null; },
         "value[0].modified: expected a time in days (a number), found null"},
        {"object for list", [](QJsonObject& r) { r["images"] = QJsonObject(); },
         "value[0].images: expected an array, found an object"},
        {"deep in a list",
         [](QJsonObject& r) {
             // QJsonObject and QJsonArray hand out copies, so the changed image must be written
             // back level by level.
             QJsonArray images = r["images"].toArray();
             QJsonObject second = images[1].toObject();
             second["width"] = "3";
             images[1] = second;
             r["images"] = images;
         },
         "value[0].images[1].width: expected an integer from -2147483648 to 2147483647, found a "
         "text"},
        {"missing field", [](QJsonObject& r) { r.remove("pid"); }, "value[0].pid: is missing"},
        {"unknown field", [](QJsonObject& r) { r["like_cout"] = 3; },
         "value[0].like_cout: is not a field here"},
    };
    for (const Mismatch& mismatch : cases) {
        SCOPED_TRACE(mismatch.change);
        QJsonObject record = valid;
        mismatch.apply(record);
        // The array holds one record, so every path starts at value[0]. The filled sample as
        // untouched makes a partial read visible.
        ExpectRejected(QJsonArray{record}, mismatch.error, SampleValue<TFacebookPhotos>());
    }
    // A lone object where a list belongs fails at the top, before any element, with the path just
    // "value".
    ExpectRejected(valid, "value: expected an array, found an object", photos);
}

TEST(RecordJson, ShortCountsAndByteValuesKeepToTheirRange) {
    // A single media record, not a list, so paths here start at "value." rather than "value[0]".
    const QJsonObject valid = ToJson(TTwitterTweetEntitiesMedia{}).toObject();
    const std::vector<Mismatch> cases = {
        {"short count too large",
         [](QJsonObject& r) {
             QJsonObject sizes = r["sizes"].toObject();
             QJsonObject large = sizes["large"].toObject();
             // 32768 is one past the qint16 maximum.
             large["w"] = 32768;
             sizes["large"] = large;
             r["sizes"] = sizes;
         },
         "value.sizes.large.w: expected an integer from -32768 to 32767, found 32768"},
        {"byte too large",
         [](QJsonObject& r) {
             r["indices"] = QJsonArray{0, 256};
         },
         "value.indices[1]: expected an integer from 0 to 255, found 256"},
        {"negative byte", [](QJsonObject& r) { r["indices"] = QJsonArray{-1}; },
         "value.indices[0]: expected an integer from 0 to 255, found -1"},
    };
    for (const Mismatch& mismatch : cases) {
        SCOPED_TRACE(mismatch.change);
        QJsonObject record = valid;
        mismatch.apply(record);
        ExpectRejected(record, mismatch.error,
                       SampleValue<TTwitterTweets>().first().entities.media.first());
    }
}
