/*
 * Reads and writes the subframe key and its per-type key directly, with no buffering: each Choose
 * or Write call updates the store at once. The constructor settles the type, using Facebook photos
 * for an out-of-range number, and writes the enabled mark back. LoadSources lists either the
 * Facebook accounts (birthdays) or the data sources of the matching source type, then selects and
 * rewrites the one the type key names; ChooseSource writes a new choice. TypeKeyPath follows the
 * current type, so ChooseType changes which key later source reads and writes use.
 */
#include "SubFrameGeneralModel.h"

#include "DataSourceDisplayText.h"
#include "DataSourceType.h"
#include "FrameLayouts.h"

namespace {

constexpr const char* DataSourcesKey = "DataSources";

// Reinterprets a signed uid as unsigned, so -1 gives 18446744073709551615; both account ids and
// stored birthday uids pass through this, so equal uids compare equal as text.
QString UnsignedDecimal(qint64 uid) {
    return QString::number(quint64(uid));
}

}  // namespace

SubFrameGeneralModel::SubFrameGeneralModel(const QString& subFrameName,
                                           TFacebookAccounts facebookAccounts, Translator translate)
    : m_name(subFrameName),
      m_facebookAccounts(std::move(facebookAccounts)),
      m_translate(std::move(translate)) {
    m_subFrameKey.OpenKey(SubFrameKeyPath(), true);
    // A missing type value reads as Facebook photos and is not counted as unknown.
    const int stored = m_subFrameKey.IntegerOr(QStringLiteral("type"), FacebookPhotosSubFrame);
    // Numbers outside birthdays to tweets count as unknown, so the editor can tell a stored bad
    // value from a missing one.
    m_storedTypeUnknown = stored < FacebookBirthdaysSubFrame || stored > TwitterTweetsSubFrame;
    m_type = m_storedTypeUnknown ? int(FacebookPhotosSubFrame) : stored;
    // Writes the mark so that it exists after the editor opens, keeping any stored value.
    m_subFrameKey.WriteBool(QStringLiteral("enabled"),
                            m_subFrameKey.BoolOr(QStringLiteral("enabled"), true));
}

QString SubFrameGeneralModel::SubFrameKeyPath(const QString& subFrameName) {
    return QStringLiteral("SubFrames\\") + subFrameName;
}

QString SubFrameGeneralModel::SubFrameKeyPath() const {
    return SubFrameKeyPath(m_name);
}

QString SubFrameGeneralModel::TypeKeyPath() const {
    return SubFrameKeyPath() + QLatin1Char('\\') + QString::number(m_type);
}

QList<int> SubFrameGeneralModel::OfferedTypes() const {
    QList<int> types;
    // Relies on the types from Facebook photos to tweets being consecutive numbers.
    for (int type = FacebookPhotosSubFrame; type <= TwitterTweetsSubFrame; ++type) types << type;
    if (!m_facebookAccounts.isEmpty()) types << FacebookBirthdaysSubFrame;
    return types;
}

void SubFrameGeneralModel::ChooseType(int type) {
    // The type is not checked here; TypeKeyPath and the source lookups follow whatever is given.
    m_type = type;
    m_subFrameKey.WriteInteger(QStringLiteral("type"), type);
}

QString SubFrameGeneralModel::Notes() {
    return m_subFrameKey.StringOr(QStringLiteral("notes"));
}

void SubFrameGeneralModel::WriteNotes(const QString& notes) {
    m_subFrameKey.WriteString(QStringLiteral("notes"), notes);
}

int SubFrameGeneralModel::SourceTypeOf(int subFrameType) {
    switch (subFrameType) {
        case FacebookPhotosSubFrame:
            return FacebookPhotosSource;
        case InstagramPhotosSubFrame:
            return InstagramPhotosSource;
        case ComputerPhotosSubFrame:
            return ComputerPhotosSource;
        case TwitterTrendsSubFrame:
            return TwitterTrendsSource;
        case RssSubFrame:
            return RssSource;
        case PinterestPhotosSubFrame:
            return PinterestSource;
        case TwitterTweetsSubFrame:
            return TwitterTweetsSource;
        default:
            return -1;
    }
}

QString SubFrameGeneralModel::SourceValueName() const {
    return m_type == FacebookBirthdaysSubFrame ? QStringLiteral("uid")
                                               : QStringLiteral("dataSourceGUID");
}

QList<SubFrameGeneralModel::SourceEntry> SubFrameGeneralModel::Accounts() const {
    QList<SourceEntry> entries;
    for (const TFacebookAccount& account : m_facebookAccounts)
        entries.append({UnsignedDecimal(account.uid), account.name});
    return entries;
}

QList<SubFrameGeneralModel::SourceEntry> SubFrameGeneralModel::DataSources(int sourceType) const {
    QList<SourceEntry> entries;
    TSafeRegistry list;
    // A negative source type, as for birthdays, or a missing DataSources key gives an empty list.
    if (sourceType < 0 || !list.OpenKey(QLatin1String(DataSourcesKey), false)) return entries;
    for (const QString& name : list.GetKeyNames()) {
        TSafeRegistry source;
        // Sources whose key cannot be opened, or whose type differs, are left out; a source with
        // no type value counts as a Facebook photos source.
        if (!source.OpenKey(QLatin1String(DataSourcesKey) + QLatin1Char('\\') + name, false) ||
            source.IntegerOr(QStringLiteral("type"), FacebookPhotosSource) != sourceType)
            continue;
        const auto description = DataSourceDisplayText(
            name, false, [this](const QString& key) { return m_translate(key); });
        // A source with no description, or an empty one, is still listed under the text Error, so
        // it can still be chosen.
        QString text = description ? description->text : QString();
        if (text.isEmpty()) text = QStringLiteral("Error");
        entries.append({name, text});
    }
    return entries;
}

SubFrameGeneralModel::SourceList SubFrameGeneralModel::LoadSources() {
    SourceList list;
    list.entries =
        m_type == FacebookBirthdaysSubFrame ? Accounts() : DataSources(SourceTypeOf(m_type));
    // With no entries, the type key is neither opened nor written, and selected stays -1.
    if (list.entries.isEmpty()) return list;
    TSafeRegistry typeKey;
    typeKey.OpenKey(TypeKeyPath(), true);
    QString stored = typeKey.StringOr(SourceValueName());
    // Stored birthday uids are normalised to unsigned decimal before matching; text that is not a
    // number reads as 0 and so becomes "0".
    if (m_type == FacebookBirthdaysSubFrame && !stored.isEmpty())
        stored = UnsignedDecimal(stored.toLongLong());
    // Ids match regardless of case, and the matched entry's own spelling is written back, so a
    // stored id that differs only in case is rewritten.
    for (int i = 0; i < list.entries.size(); ++i)
        if (stored.isEmpty() ? i == 0
                             : list.entries[i].id.compare(stored, Qt::CaseInsensitive) == 0) {
            list.selected = i;
            typeKey.WriteString(SourceValueName(), list.entries[i].id);
            break;
        }
    return list;
}

void SubFrameGeneralModel::ChooseSource(const SourceEntry& entry) {
    TSafeRegistry typeKey;
    typeKey.OpenKey(TypeKeyPath(), true);
    typeKey.WriteString(SourceValueName(), entry.id);
}
