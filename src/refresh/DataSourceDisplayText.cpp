/*
 * Builds the list text of one data source from its key under DataSources and, for the social
 * types, from the account key that the source names. Values wraps one opened key and reads
 * strings, integers and flags with fallbacks. DataSourceDisplayText opens the source and picks the
 * parts by type. It joins them with " - " and drops empty parts, except those the long form keeps.
 * A type without a case, or a source whose account key is gone, gives a description with its
 * enabled flag and an empty text.
 */
#include "DataSourceDisplayText.h"

#include "DataSourceType.h"
#include "Encodings.h"
#include "TSafeRegistry.h"

namespace {

// Reads of a source or account key; a value of the wrong kind counts as absent.
class Values {
public:
    // Exists reports whether this open succeeded, and callers test it before they rely on the
    // reads.
    explicit Values(const QString& path) { m_open = m_key.OpenKey(path, false); }
    bool Exists() const { return m_open; }
    QString Text(const QString& name) { return m_key.StringOr(name); }
    int Integer(const QString& name, int fallback) { return m_key.IntegerOr(name, fallback); }
    bool Flag(const QString& name, bool fallback) { return m_key.BoolOr(name, fallback); }

private:
    TSafeRegistry m_key;
    bool m_open = false;
};

// Joins the parts that are not empty with " - ".
QString Joined(const QStringList& parts) {
    QStringList present;
    for (const QString& part : parts)
        if (!part.isEmpty()) present << part;
    return present.join(QStringLiteral(" - "));
}

// Counts the folders named in directoriesOrder whose subkeys exist, split by their enabled flag; a
// folder without the flag counts as enabled. Three names, one with no subkey and one disabled,
// give " (Directories enabled = 1) (Directories disabled = 1)". A zero count adds nothing, so no
// folders give an empty string. The result starts with a space, so callers append it directly.
QString DirectoryCounts(const QString& sourcePath, Values& source) {
    int enabled = 0, disabled = 0;
    for (const QString& name : SplitCommaList(source.Text(QStringLiteral("directoriesOrder")))) {
        // Empty names are skipped rather than looked up as subkeys.
        if (name.isEmpty()) continue;
        Values folder(sourcePath + QLatin1Char('\\') + name);
        if (!folder.Exists()) continue;
        (folder.Flag(QStringLiteral("enabled"), true) ? enabled : disabled)++;
    }
    QString counts;
    if (enabled > 0) counts += QStringLiteral(" (Directories enabled = %1)").arg(enabled);
    if (disabled > 0) counts += QStringLiteral(" (Directories disabled = %1)").arg(disabled);
    return counts;
}

// Both an empty id and the text "0" mean the Twitter source has no account.
bool IsSet(const QString& accountId) {
    return !accountId.isEmpty() && accountId != QLatin1String("0");
}

}  // namespace

std::optional<DataSourceDescription> DataSourceDisplayText(const QString& sourceKey, bool shortForm,
                                                           const Translator& translate) {
    const QString path = QStringLiteral("DataSources\\") + sourceKey;
    Values source(path);
    // An empty key would name the DataSources key itself, so it is refused even when that key
    // opens.
    if (sourceKey.isEmpty() || !source.Exists()) return std::nullopt;

    DataSourceDescription description;
    description.enabled = source.Flag(QStringLiteral("enabled"), true);
    const int type = source.Integer(QStringLiteral("type"), 0);
    // The caption key carries the type number: type 3 reads "TDM.DataSourcesList.3.Caption".
    const QString head = translate(QStringLiteral("TDM.DataSourcesList.%1.Caption").arg(type));
    const QString notes = source.Text(QStringLiteral("notes"));
    // The long form always names the head and, where the type has one, the account, even empty.
    auto longForm = [&head](const QStringList& always, const QStringList& optional) {
        // The entries in always are kept even when empty, but empty optional parts are dropped:
        // longForm({"Ann"}, {"", "Paris"}) gives "Head - Ann - Paris", and longForm({""}, {})
        // gives "Head - ".
        return (QStringList{head} + always).join(QStringLiteral(" - ")) +
               (Joined(optional).isEmpty() ? QString() : QStringLiteral(" - ") + Joined(optional));
    };

    switch (type) {
        case FacebookPhotosSource: {
            Values a(QStringLiteral("Facebook\\Accounts\\") + source.Text(QStringLiteral("uid")));
            if (!a.Exists()) break;  // the account was removed: no text
            const QString name = a.Text(QStringLiteral("name"));
            description.text = shortForm ? name : longForm({name}, {notes});
            break;
        }
        case InstagramPhotosSource: {
            Values a(QStringLiteral("Instagram\\Accounts\\") + source.Text(QStringLiteral("id")));
            if (!a.Exists()) break;
            const QString fullName = a.Text(QStringLiteral("full_name"));
            const QString userName = a.Text(QStringLiteral("username"));
            // The long form drops an empty full name but keeps the user name slot: a full name "",
            // user "ann" and notes "x" give "Head - ann - x".
            description.text =
                shortForm ? Joined({fullName, userName})
                          : Joined({head, fullName}) + QStringLiteral(" - ") + userName +
                                (notes.isEmpty() ? QString() : QStringLiteral(" - ") + notes);
            break;
        }
        case ComputerPhotosSource: {
            const QString counts = DirectoryCounts(path, source);
            // With empty notes, the short form is just the counts, leading space included, such as
            // " (Directories enabled = 2)".
            description.text = (shortForm ? notes : Joined({head, notes})) + counts;
            break;
        }
        case TwitterTrendsSource:
        case TwitterTweetsSource: {
            const QString userId = source.Text(QStringLiteral("user_id"));
            // Only trends sources have a location; for tweets it stays empty and drops out of the
            // joins.
            const QString location = type == TwitterTrendsSource
                                         ? source.Text(QStringLiteral("woeidLocation"))
                                         : QString();
            if (IsSet(userId)) {
                Values a(QStringLiteral("Twitter\\Accounts\\") + userId);
                // A set account id whose key is gone leaves the text empty, as with a removed
                // Facebook account.
                if (!a.Exists()) break;
                const QString screenName = a.Text(QStringLiteral("screen_name"));
                description.text =
                    shortForm ? screenName + (location.isEmpty() ? QString()
                                                                 : QStringLiteral(" - ") + location)
                              : longForm({screenName}, {notes, location});
            } else {
                description.text =
                    shortForm ? Joined({notes, location}) : longForm({}, {notes, location});
            }
            break;
        }
        case RssSource: {
            const QString url = source.Text(QStringLiteral("url"));
            description.text = shortForm ? Joined({notes, url}) : longForm({}, {notes, url});
            break;
        }
        case EvernoteSource:
        case PinterestSource:
            description.text = shortForm ? notes : longForm({}, {notes});
            break;
        // Any other type returns the enabled flag with an empty text.
        default:
            break;
    }
    return description;
}
