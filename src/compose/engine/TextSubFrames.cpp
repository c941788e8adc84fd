/*
 * Turns one text subframe into cards, pictures and labels. Birthdays read the Facebook account
 * named in the subframe's settings. Tweets, trends and RSS read the data source named by the
 * subframe's GUID, whose settings key must be open and which the host must report as having
 * content. Each layout gets the frame rectangle and virtual-screen offset, and the shown flag
 * tells the caller whether anything was available.
 */
#include "TextSubFrames.h"

#include "BirthdayLayouts.h"
#include "Id64.h"
#include "RssRows.h"
#include "TrendLabels.h"
#include "TweetLayouts.h"

namespace {

TDataSourceList* AvailableSource(ComposeHost& host, const TSubFrame& subFrame) {
    // A closed settings key counts as no source, as do an empty GUID and a source the host reports
    // as empty.
    if (!subFrame.keys.typeKey->IsOpen()) return nullptr;
    const QString key = subFrame.keys.typeKey->StringOr(QStringLiteral("dataSourceGUID"));
    if (key.isEmpty() || !host.SourceHasContent(key)) return nullptr;
    return host.FindSource(key);
}

BirthdayTexts ReadBirthdayTexts(const ComposeHost& host) {
    const auto text = [&host](const char* name) {
        return host.Translate(QStringLiteral("TDM.FacebookBirthdays.") + QLatin1String(name), {});
    };
    // Aggregate initialisation: these six fill BirthdayTexts' fields in their declaration order,
    // so that order must match.
    return {text("WillBe"), text("Was"),    text("Yesterday"),
            text("Today"),  text("OneDay"), text("Days")};
}

TextSubFrameLayout Birthdays(ComposeHost& host, const TSubFrame& subFrame, const QRect& frame,
                             QPoint offset) {
    TextSubFrameLayout result;
    BirthdayLayoutInput input;
    input.settings = ReadBirthdaySettings(*subFrame.keys.typeKey);
    TFacebookAccount account;
    // Without a uid or a matching account, shown stays false and nothing is laid out.
    if (input.settings.uid.isEmpty() ||
        !host.FindFacebookAccount(Id64FromText(input.settings.uid), account))
        return result;
    // Set once the account is found, even when it has no friends and the layouts stay empty.
    result.shown = true;
    input.frame = frame;
    input.virtualOffset = offset;
    input.texts = ReadBirthdayTexts(host);
    // Twelve translated names, keyed by month numbers 1 to 12, in that order.
    for (int month = 1; month <= 12; ++month)
        input.monthNames << host.Translate(
            QStringLiteral("TFormDesktop.months.%1.Caption").arg(month), {});
    input.imagesFolder = host.Folders().facebookImages;
    // Today comes from the host's clock, so the birthday order follows the host's idea of now.
    const QDate today = FromTDateTime(host.Now()).date();
    result.layouts = LayOutBirthdays(
        OrderBirthdays(account.friends, today, input.settings.showYesterday), input);
    return result;
}

}  // namespace

bool IsTextSubFrame(int type) {
    return type == FacebookBirthdaysSubFrame || type == TwitterTrendsSubFrame ||
           type == RssSubFrame || type == TwitterTweetsSubFrame;
}

TextSubFrameLayout LayOutTextSubFrame(ComposeHost& host, const TSubFrame& subFrame,
                                      const QRect& frame, QPoint offset) {
    // Birthdays take their own path before the source lookup, since they read an account rather
    // than a data source.
    if (subFrame.type == FacebookBirthdaysSubFrame) return Birthdays(host, subFrame, frame, offset);
    TextSubFrameLayout result;
    TDataSourceList* source = AvailableSource(host, subFrame);
    if (!source) return result;
    result.shown = true;
    TSafeRegistry& typeKey = *subFrame.keys.typeKey;
    switch (subFrame.type) {
        // Tweets give only layouts; trends give only labels; RSS gives both.
        case TwitterTweetsSubFrame:
            result.layouts =
                LayOutTweets(source->twitterTweets, {ReadTweetSettings(typeKey), frame, offset,
                                                     host.Folders().twitterImages, host.Now()});
            break;
        case TwitterTrendsSubFrame: {
            TrendLabelInput input{
                ReadLabelSettings(*subFrame.keys.textsKey), ReadShowTrendName(typeKey),
                source->settingsKey->StringOr(QStringLiteral("woeidLocation")), frame, offset};
            result.labels = LayOutTrends(source->twitterTrends.trends, input);
            break;
        }
        case RssSubFrame: {
            RssRows rows =
                LayOutRssRows(source->rssItems,
                              {ReadLabelSettings(*subFrame.keys.textsKey), ReadRssSettings(typeKey),
                               frame, offset, host.Folders().rssImages});
            result.labels = std::move(rows.labels);
            result.layouts = std::move(rows.pictures);
            break;
        }
        default:
            // A type outside these cases found a source but is still reported as not shown.
            result.shown = false;
    }
    return result;
}
