#include "DataSourceDisplayText.h"

#include "Encodings.h"
#include "ReadOr.h"
#include "TSafeRegistry.h"

namespace {

// Reads of a source or account key; a value of the wrong kind counts as absent.
class Values {
public:
    explicit Values(const QString& path) { m_open = m_key.OpenKey(path, false); }
    bool exists() const { return m_open; }
    QString text(const QString& name) {
        return ReadOr(QString(), [&] { return m_key.RString(name); });
    }
    int integer(const QString& name, int fallback) {
        return ReadOr(fallback, [&] { return m_key.RInteger(name, fallback); });
    }
    bool flag(const QString& name, bool fallback) {
        return ReadOr(fallback, [&] { return m_key.RBool(name, fallback); });
    }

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
    // An account that is gone reads as empty values.
    const QString head = translate(QStringLiteral("TDM.DataSourcesList.%1.Caption").arg(type));
    const QString notes = source.text(QStringLiteral("notes"));
    // The long form always names the head and, where the type has one, the account, even empty.
    auto longForm = [&head](const QStringList& always, const QStringList& optional) {
        return (QStringList{head} + always).join(QStringLiteral(" - ")) +
               (joined(optional).isEmpty() ? QString() : QStringLiteral(" - ") + joined(optional));
    };

    switch (type) {
        case 0: {
            Values a(QStringLiteral("Facebook\\Accounts\\") + source.text(QStringLiteral("uid")));
            const QString name = a.text(QStringLiteral("name"));
            description.text = shortForm ? name : longForm({name}, {notes});
            break;
        }
        case 1: {
            Values a(QStringLiteral("Instagram\\Accounts\\") + source.text(QStringLiteral("id")));
            const QString fullName = a.text(QStringLiteral("full_name"));
            const QString userName = a.text(QStringLiteral("username"));
            description.text =
                shortForm ? joined({fullName, userName})
                          : joined({head, fullName}) + QStringLiteral(" - ") + userName +
                                (notes.isEmpty() ? QString() : QStringLiteral(" - ") + notes);
            break;
        }
        case 2: {
            const QString counts = directoryCounts(path, source);
            description.text = (shortForm ? notes : joined({head, notes})) + counts;
            break;
        }
        case 3:
        case 7: {
            const QString userId = source.text(QStringLiteral("user_id"));
            const QString location =
                type == 3 ? source.text(QStringLiteral("woeidLocation")) : QString();
            if (isSet(userId)) {
                Values a(QStringLiteral("Twitter\\Accounts\\") + userId);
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
        case 4: {
            const QString url = source.text(QStringLiteral("url"));
            description.text = shortForm ? joined({notes, url}) : longForm({}, {notes, url});
            break;
        }
        case 5:
        case 6:
            description.text = shortForm ? notes : longForm({}, {notes});
            break;
        default:
            break;
    }
    return description;
}
