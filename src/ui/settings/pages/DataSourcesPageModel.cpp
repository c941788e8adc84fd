/*
 * Reads the data sources tab's list from the DataSources key, counts the frame users of chosen
 * sources, and deletes sources. Entries takes each source's text from DataSourceDisplayText. Only
 * when that text is empty does it build a caption from the source's own values and mark the entry
 * accountMissing. Users sums FrameStore's counts key by key, and Remove deletes keys one at a
 * time, so a caller can ask Users first and warn about subframes and backgrounds that still name
 * the sources.
 */
#include "DataSourcesPageModel.h"

#include "DataSourceDisplayText.h"
#include "DataSourceType.h"
#include "SettingsDatabase.h"
#include "TSafeRegistry.h"

#include <algorithm>

namespace {

// The value of a source's key that names its account.
QString AccountValueName(DataSourceType type) {
    // Facebook photo sources keep their account in uid and Instagram sources in id; every other
    // type uses user_id.
    switch (type) {
        case FacebookPhotosSource:
            return QStringLiteral("uid");
        case InstagramPhotosSource:
            return QStringLiteral("id");
        default:
            return QStringLiteral("user_id");
    }
}

}  // namespace

DataSourcesPageModel::DataSourcesPageModel(Translate translate)
    : m_translate(std::move(translate)) {}

QList<DataSourceListEntry> DataSourcesPageModel::Entries() const {
    QList<DataSourceListEntry> entries;
    TSafeRegistry sources;
    // No DataSources key means an empty list, not a failure.
    if (!sources.OpenKey(QStringLiteral("DataSources"), false)) return entries;
    for (const QString& key : sources.GetKeyNames()) {
        if (!platform::IsKeyName(key)) continue;
        const auto description = DataSourceDisplayText(key, false, m_translate);
        // A key that DataSourceDisplayText cannot describe is left out of the list.
        if (!description) continue;
        if (!description->text.isEmpty()) {
            entries.append({key, description->text, false});
            continue;
        }
        // Only a source without its account has no text.
        TSafeRegistry source;
        if (!source.OpenKey(QStringLiteral("DataSources\\") + key, false)) continue;
        // A missing type reads as 0, and the caption key is built from the number, e.g. type 3
        // looks up TDM.DataSourcesList.3.Caption.
        const int type = source.IntegerOr(QStringLiteral("type"), 0);
        const QString notes = source.StringOr(QStringLiteral("notes"));
        const QString accountId = source.StringOr(AccountValueName(DataSourceType(type)));
        // An empty account value or "0" counts as never set. Any other value names an account the
        // source no longer has, hence the removed note.
        const bool neverHadOne = accountId.isEmpty() || accountId == QLatin1String("0");
        QStringList parts{
            m_translate(QStringLiteral("TDM.DataSourcesList.%1.Caption").arg(type)),
            m_translate(neverHadOne ? QStringLiteral("TFormSettings.DataSources.NoAccount")
                                    : QStringLiteral("TFormSettings.DataSources.AccountRemoved"))};
        if (!notes.isEmpty()) parts << notes;
        // Parts join with " - ": the type caption, the account note, then the notes if there are
        // any. For example, caption "C", note "N" and notes "x" give "C - N - x".
        entries.append({key, parts.join(QStringLiteral(" - ")), true});
    }
    // The sort is stable, so equal captions keep the order in which the store listed their keys.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const DataSourceListEntry& a, const DataSourceListEntry& b) {
                         return a.caption.localeAwareCompare(b.caption) < 0;
                     });
    return entries;
}

DataSourceUsers DataSourcesPageModel::Users(const QStringList& keys) const {
    DataSourceUsers users;
    FrameStore frames;
    for (const QString& key : keys) {
        // Counts add up key by key, and nothing takes out a user that is counted under two of the
        // keys.
        const DataSourceUsers one = frames.UsersOfDataSource(key);
        users.subFrames += one.subFrames;
        users.backgrounds += one.backgrounds;
    }
    return users;
}

int DataSourcesPageModel::Remove(const QStringList& keys) {
    int removed = 0;
    TSafeRegistry store;
    for (const QString& key : keys)
        if (platform::IsKeyName(key) && store.DeleteKey(QStringLiteral("\\DataSources\\") + key))
            ++removed;
    return removed;
}
