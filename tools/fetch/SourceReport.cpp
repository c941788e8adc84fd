/*
 * Turns a data source's entry, read after its fetch, into a SourceReport, and formats the one line
 * the fetch tool prints for it. The type number read from the source's settings key drives both
 * switches: one picks the readable name and the other picks which of the entry's collections is
 * counted. A type added in one switch therefore needs a case in the other too. The outcome is the
 * first of these that applies: a timeout, the entry's own problem, an entry still busy, or
 * otherwise delivery with its note.
 */
#include "SourceReport.h"

#include "DataSourceType.h"

namespace {

QString TypeName(int type) {
    switch (type) {
        case FacebookPhotosSource:
            return QStringLiteral("Facebook photos");
        case InstagramPhotosSource:
            return QStringLiteral("Instagram photos");
        case ComputerPhotosSource:
            return QStringLiteral("computer photos");
        case TwitterTrendsSource:
            return QStringLiteral("Twitter trends");
        case RssSource:
            return QStringLiteral("RSS");
        case EvernoteSource:
            return QStringLiteral("Evernote");
        case PinterestSource:
            return QStringLiteral("Pinterest");
        case TwitterTweetsSource:
            return QStringLiteral("Twitter tweets");
        default:
            // An unlisted number is shown as it stands, for example "type 9", and ItemCount gives
            // it 0 items.
            return QStringLiteral("type %1").arg(type);
    }
}

qsizetype ItemCount(const TDataSourceList& entry, int type) {
    switch (type) {
        case FacebookPhotosSource:
            return entry.facebookPhotos.size();
        case InstagramPhotosSource:
            return entry.instagramPhotos.size();
        case ComputerPhotosSource:
            return entry.computerPhotos.size();
        case TwitterTrendsSource:
            return entry.twitterTrends.trends.size();
        case RssSource:
            return entry.rssItems.size();
        case EvernoteSource:
            // Evernote holds a single value rather than a list, so it counts as 1 item when set
            // and 0 when null.
            return entry.evernote.isNull() ? 0 : 1;
        case PinterestSource:
            return entry.pinterestItems.size();
        case TwitterTweetsSource:
            return entry.twitterTweets.size();
        default:
            return 0;
    }
}

}  // namespace

SourceReport ReportOf(const TDataSourceList& entry, bool timedOut) {
    // A source with no type value reads as 0.
    const int type = entry.settingsKey->IntegerOr(QStringLiteral("type"), 0);
    SourceReport report;
    report.key = entry.key;
    report.type = TypeName(type);
    report.items = ItemCount(entry, type);
    // A timeout is tested first because an entry whose worker is still running may not yet hold
    // its final problem or busy state.
    if (timedOut)
        report.problem = QStringLiteral("no answer in time");
    else if (!entry.problem.isEmpty())
        report.problem = entry.problem;
    else if (entry.busy)  // a starter that could not start and gave no reason
        report.problem = QStringLiteral("the fetch did not start");
    else
        report.note = entry.note;
    return report;
}

QString ReportLine(const SourceReport& report) {
    // For example, a problem-free RSS report with 5 items and the note "repaired" gives "KEY RSS:
    // 5 items, 0 pictures queued, 0 downloaded, ok, repaired".
    QString outcome = report.problem.isEmpty() ? QStringLiteral("ok")
                                               : QStringLiteral("failed: ") + report.problem;
    if (report.problem.isEmpty() && !report.note.isEmpty())
        outcome += QStringLiteral(", ") + report.note;
    // The two strings fill %1 and %2 in one call; the three counts and then the outcome fill the
    // remaining markers in order.
    return QStringLiteral("%1 %2: %3 items, %4 pictures queued, %5 downloaded, %6\n")
        .arg(report.key, report.type)
        .arg(report.items)
        .arg(report.picturesQueued)
        .arg(report.picturesDownloaded)
        .arg(outcome);
}

QString UnknownSourceLine(const QString& key) {
    return QStringLiteral("%1: no such data source\n").arg(key);
}
