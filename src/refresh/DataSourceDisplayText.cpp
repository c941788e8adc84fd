#include "DataSourceDisplayText.h"

#include "DataSourceType.h"
#include "Encodings.h"
#include "TSafeRegistry.h"

namespace {

// Reads of a source or account key; a value of the wrong kind counts as absent.
class Values {
public:
    explicit Values(const QString& path) { m_open = m_key.OpenKey(path, false); }
    bool exists() const { return m_open; }
    QString text(const QString& name) { return m_key.StringOr(name); }
    int integer(const QString& name, int fallback) { return m_key.IntegerOr(name, fallback); }
    bool flag(const QString& name, bool fallback) { return m_key.BoolOr(name, fallback); }

private:
    TSafeRegistry m_key;
    bool m_open = false;
};

// Joins the parts that are not empty with " - ".
QString joined(const QStringList& parts) {
    QStringList present;
    for (const QString& part : parts)
        if (!part.isEmpty()) present << part;
    return present.join(QStringLiteral(" - "));
}

QString directoryCounts(const QString& sourcePath, Values& source) {
    int enabled = 0, disabled = 0;
    for (const QString& name : SplitCommaList(source.text(QStringLiteral("directoriesOrder")))) {
        if (name.isEmpty()) continue;
        Values folder(sourcePath + QLatin1Char('\\') + name);
        if (!folder.exists()) continue;
        (folder.flag(QStringLiteral("enabled"), true) ? enabled : disabled)++;
    }
    QString counts;
    if (enabled > 0) counts += QStringLiteral(" (Directories enabled = %1)").arg(enabled);
    if (disabled > 0) counts += QStringLiteral(" (Directories disabled = %1)").arg(disabled);
    return counts;
}

bool isSet(const QString& accountId) {
    return !accountId.isEmpty() && accountId != QLatin1String("0");
}

}  // namespace

std::optional<DataSourceDescription> DataSourceDisplayText(const QString& sourceKey, bool shortForm,
                                                           const Translator& translate) {
    const QString path = QStringLiteral("DataSources\\") + sourceKey;
    Values source(path);
    if (sourceKey.isEmpty() || !source.exists()) return std::nullopt;

    DataSourceDescription description;
    description.enabled = source.flag(QStringLiteral("enabled"), true);
    const int type = source.integer(QStringLiteral("type"), 0);
    const QString head = translate(QStringLiteral("TDM.DataSourcesList.%1.Caption").arg(type));
    const QString notes = source.text(QStringLiteral("notes"));
    // The long form always names the head and, where the type has one, the account, even empty.
    auto longForm = [&head](const QStringList& always, const QStringList& optional) {
        return (QStringList{head} + always).join(QStringLiteral(" - ")) +
               (joined(optional).isEmpty() ? QString() : QStringLiteral(" - ") + joined(optional));
    };

    switch (type) {
        case FacebookPhotosSource: {
            Values a(QStringLiteral("Facebook\\Accounts\\") + source.text(QStringLiteral("uid")));
            if (!a.exists()) break;  // the account was removed: no text
            const QString name = a.text(QStringLiteral("name"));
            description.text = shortForm ? name : longForm({name}, {notes});
            break;
        }
        case InstagramPhotosSource: {
            Values a(QStringLiteral("Instagram\\Accounts\\") + source.text(QStringLiteral("id")));
            if (!a.exists()) break;
            const QString fullName = a.text(QStringLiteral("full_name"));
            const QString userName = a.text(QStringLiteral("username"));
            description.text =
                shortForm ? joined({fullName, userName})
                          : joined({head, fullName}) + QStringLiteral(" - ") + userName +
                                (notes.isEmpty() ? QString() : QStringLiteral(" - ") + notes);
            break;
        }
        case ComputerPhotosSource: {
            const QString counts = directoryCounts(path, source);
            description.text = (shortForm ? notes : joined({head, notes})) + counts;
            break;
        }
        case TwitterTrendsSource:
        case TwitterTweetsSource: {
            const QString userId = source.text(QStringLiteral("user_id"));
            const QString location = type == TwitterTrendsSource
                                         ? source.text(QStringLiteral("woeidLocation"))
                                         : QString();
            if (isSet(userId)) {
                Values a(QStringLiteral("Twitter\\Accounts\\") + userId);
                if (!a.exists()) break;
                const QString screenName = a.text(QStringLiteral("screen_name"));
                description.text =
                    shortForm ? screenName + (location.isEmpty() ? QString()
                                                                 : QStringLiteral(" - ") + location)
                              : longForm({screenName}, {notes, location});
            } else {
                description.text =
                    shortForm ? joined({notes, location}) : longForm({}, {notes, location});
            }
            break;
        }
        case RssSource: {
            const QString url = source.text(QStringLiteral("url"));
            description.text = shortForm ? joined({notes, url}) : longForm({}, {notes, url});
            break;
        }
        case EvernoteSource:
        case PinterestSource:
            description.text = shortForm ? notes : longForm({}, {notes});
            break;
        default:
            break;
    }
    return description;
}
