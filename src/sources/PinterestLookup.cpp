/*
 * Finds which Pinterest user and board a page address stands for by loading the page once and
 * reading its meta tags. LookUpPinterestAddress sends a single request, collects og:type, og:url
 * and the Pinterest properties, then picks the paths by page type, with LastSegment cutting the
 * name off each collected address.
 */
#include "PinterestLookup.h"

#include "HttpClient.h"
#include "HttpHelpers.h"
#include "LinkMarkup.h"

#include "xml/HtmlParser.h"

// Example: "a/b/c/" loses its trailing slash and gives "c"; "c/" and "c" give empty, since no
// slash is left.
QString LastSegment(const QString& text) {
    QString trimmed = text;
    if (trimmed.endsWith(QLatin1Char('/'))) trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : trimmed.mid(slash + 1);
}

std::optional<PinterestPaths> LookUpPinterestAddress(const QString& address,
                                                     const QString& browserUserAgent,
                                                     const RequestBound& bound) {
    if (!IsWebAddress(address)) return std::nullopt;
    HttpRequest request;
    request.address = address;
    request.userAgent = browserUserAgent;
    request.readTimeoutMs = GetHelperReadTimeoutMs;
    // A redirect is not followed, so an address that answers with one gives no paths.
    request.followRedirects = false;
    request.totalTimeoutMs = bound.totalTimeoutMs;
    request.stopFlag = bound.stopFlag;
    const HttpResponse response = HttpClient::Perform(request);
    if (response.status != 200) return std::nullopt;

    QString type, page, boardAddress, pinnerAddress;
    const platform::HtmlParseResult parsed = platform::HtmlParser::Parse(
        QString::fromUtf8(response.body), platform::HtmlParser::Mode::TagsOnly);
    // Property names are compared in lower case; when a property appears twice, the later tag
    // wins.
    for (const QMap<QString, QString>& meta : parsed.metas) {
        const QString property = meta.value(QStringLiteral("property")).toLower();
        const QString content = meta.value(QStringLiteral("content"));
        if (property == QLatin1String("og:type"))
            type = content.toLower();
        else if (property == QLatin1String("og:url"))
            page = content;
        else if (property == QLatin1String("pinterestapp:pinboard"))
            boardAddress = content;
        else if (property == QLatin1String("pinterestapp:pinner"))
            pinnerAddress = content;
    }
    if (type.isEmpty()) return std::nullopt;

    QString user, board;
    if (type == QLatin1String("pinterestapp:pin")) {
        board = LastSegment(boardAddress);
        user = LastSegment(pinnerAddress);
    } else if (type == QLatin1String("pinterestapp:pinboard")) {
        board = LastSegment(page);
        user = LastSegment(pinnerAddress);
    } else if (type == QLatin1String("profile")) {
        user = LastSegment(page);
    }
    return PinterestPaths{.pinner = user,
                          .board = board.isEmpty() ? QString() : user + QLatin1Char('/') + board};
}
