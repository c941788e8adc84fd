// tilevista-fetch: loads the settings store as the program does, runs the fetch of each named
// data source (of every source enabled frames use when none is named) one after another, and
// prints one line per source: what it brought and, when it brought nothing, why.
#include "DownloadPool.h"
#include "FetchWait.h"
#include "SourceReport.h"
#include "TDM.h"
#include "ToolConsole.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

constexpr int FetchTimeoutMs = 60000;
constexpr int DownloadTimeoutMs = 60000;

QString FetchUsage() {
    return QStringLiteral(
        "usage: tilevista-fetch [KEY...]\n"
        "Runs the fetch of each named data source (of every source that enabled frames use\n"
        "when none is named) and prints one line per source:\n"
        "  KEY TYPE: N items, Q pictures queued, D downloaded, ok[, repaired] | failed: REASON\n"
        "Exit status: 0 when every source delivered, 1 otherwise, 2 for bad arguments.\n");
}

// Fetches one source and waits for it and for the pictures it queued; nullopt when the store
// holds no such source. A picture that fails in the ordinary way is queued again at the next
// fetch; one whose answer is too large never arrives, so it fails the source with the same
// reason as a feed that is too large (the picture counts show which it was).
std::optional<SourceReport> Fetch(TDM& dm, const QString& key) {
    DataSourceScheduler& sources = dm.DataSources();
    DownloadPool& downloads = dm.Downloads();
    const int queuedBefore = downloads.QueuedCount();
    const int downloadedBefore = downloads.DownloadedCount();
    const int tooLargeBefore = downloads.TooLargeCount();
    if (!sources.RefreshNow(key)) return std::nullopt;
    const bool timedOut = !WaitForFetches(sources, FetchTimeoutMs, key);
    ProcessEventsUntil([&downloads] { return downloads.Idle(); }, DownloadTimeoutMs);
    SourceReport report = ReportOf(*sources.Find(key), timedOut);
    report.picturesQueued = downloads.QueuedCount() - queuedBefore;
    report.picturesDownloaded = downloads.DownloadedCount() - downloadedBefore;
    if (report.problem.isEmpty() && downloads.TooLargeCount() > tooLargeBefore)
        report.problem = QStringLiteral("answer too large");
    return report;
}

// A Facebook photos source asks for photos of the account's friends. When an account has no
// friends known yet (a fresh profile), the friends are asked for first, as the program does at
// start, and an account the service refuses is named.
void LoadFacebookAccountsWithFriends(TDM& dm) {
    dm.Accounts().ReloadFacebook();
    const TFacebookAccounts& accounts = dm.Accounts().Facebook();
    if (std::none_of(accounts.begin(), accounts.end(),
                     [](const TFacebookAccount& account) { return account.friends.isEmpty(); }))
        return;
    QObject::connect(&dm, &TDM::accountProblem, [&dm](const QStringList& placeholders, bool) {
        PrintError(QStringLiteral("warning: ") +
                   dm.Translate(QStringLiteral("TDM.error.InvalidAccount.Title"), placeholders));
    });
    dm.ReloadFacebookAccounts();
    ProcessEventsUntil(
        [&dm] {
            const TFacebookAccounts& loaded = dm.Accounts().Facebook();
            return std::none_of(loaded.begin(), loaded.end(),
                                [](const TFacebookAccount& account) { return account.refreshing; });
        },
        FetchTimeoutMs);
}

}  // namespace

int main(int argc, char** argv) {
    SetToolName(QStringLiteral("tilevista-fetch"));
    // The data module reads the monitors; without a display it runs offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList keys = QCoreApplication::arguments().mid(1);
    if (keys.contains(QStringLiteral("--help")) || keys.contains(QStringLiteral("-h"))) {
        PrintOut(FetchUsage());
        return ExitDone;
    }
    for (const QString& key : keys)
        if (key.startsWith(u'-'))
            return BadArguments(QStringLiteral("unknown option %1").arg(key), FetchUsage(),
                                UsageGap::BlankLine);

    TDM dm({});
    dm.StopWatchingPhotoFolders();
    dm.SetNoticeSink([](const UserNotice& notice) { PrintError(notice.text); });
    // The account sources need their accounts and the follow lists as last known; the follow
    // lists themselves are not asked for again here.
    LoadFacebookAccountsWithFriends(dm);
    dm.Accounts().ReloadInstagram();
    // The Twitter sources sign their requests with the tokens of these accounts.
    dm.ReloadTwitterAccounts();
    if (keys.isEmpty()) {
        dm.DataSources().MarkDataSourcesInUse();
        for (const TDataSourceList& entry : dm.DataSources().Entries())
            if (entry.inUse) keys << entry.key;
        if (keys.isEmpty()) return Fail(QStringLiteral("no enabled frame uses a data source"));
    }

    bool allDelivered = true;
    for (const QString& key : keys) {
        const std::optional<SourceReport> report = Fetch(dm, key);
        allDelivered = allDelivered && report && report->problem.isEmpty();
        PrintOut(report ? ReportLine(*report) : UnknownSourceLine(key));
    }
    return allDelivered ? ExitDone : ExitFailure;
}
