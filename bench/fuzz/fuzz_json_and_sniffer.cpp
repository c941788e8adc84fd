// libFuzzer target for the readers of untrusted service answers: JSON and its conversions, the
// error envelopes, the social services' rows (friends, photos, albums), the photo service's media
// and users, picture sniffing, the time parsers, link markup and entity decoding.
#include "FacebookClient.h"
#include "Id64.h"
#include "ImageFormat.h"
#include "InstagramJson.h"
#include "JsonValues.h"
#include "LinkMarkup.h"
#include "ServiceAnswers.h"
#include "ServiceTimes.h"
#include "TextUtilities.h"
#include "WebText.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

void ConvertMember(const JsonTree& tree, std::string_view path) {
    const nlohmann::json* value = JsonMember(tree, path);
    (void)JsonText(value);
    (void)JsonCount(value);
    (void)JsonFlag(value);
    (void)JsonId64(value);
    if (value && value->is_array())
        for (const nlohmann::json& element : *value) {
            (void)JsonText(JsonMember(element, "id"));
            (void)JsonId64(JsonMember(element, ""));
        }
}

}  // namespace

// The picture readers warn about every broken picture; the fuzzer's own report is what counts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const JsonTree tree = ParseJson(bytes);
    for (const char* path : {"", "data", "id", "error.code", "meta.error_type",
                             "like_info.like_count", "data.0", "a.b.c"})
        ConvertMember(tree, path);
    (void)DecodeFacebookAnswer(tree);
    (void)DecodeInstagramStatus(tree);
    (void)AlbumsOfAnswer(tree, {1, 2}, true);
    if (tree) {
        (void)FriendFromRow(*tree);
        (void)PhotoFromRow(*tree);
        (void)AlbumFromRow(*tree);
        (void)InstagramPhotoOf(*tree);
        (void)InstagramUserOf(*tree);
        if (const nlohmann::json* data = JsonMember(tree, "data"); data && data->is_array())
            for (const nlohmann::json& element : *data) (void)InstagramPhotoOf(element);
    }

    (void)SniffImageExtension(bytes, ImageCheck::SignatureOnly);
    (void)SniffImageExtension(bytes, ImageCheck::Decodable);

    const QString text = QString::fromUtf8(bytes);
    (void)Id64FromText(text);
    (void)ParseRfc822Time(text);
    (void)ParseTwitterTime(text);
    (void)ParseFacebookTime(text);
    (void)ParseFacebookBirthday(text);
    (void)ParseEnexTime(text);
    (void)LinkMarkup(text);
    (void)DecodeEntities(text);
    (void)ShortenByWords(text, 100, QStringLiteral("..."));
    (void)FlatCaption(text);
    (void)QueryValue(QStringLiteral("code"), text);
    (void)SplitAtSeparator(text, QStringLiteral("&"));
    return 0;
}
