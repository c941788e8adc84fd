/*
 * Turns the wizard's answers into new data source keys in the settings store and a list of the
 * subframes that will show them. Write calls one writer for each chosen service in a fixed order.
 * Each writer creates its keys through NewSource, which writes the type, the notes and the check
 * interval, then adds the service's own values and appends the planned subframes. Facebook,
 * Instagram and Twitter sources are made for each stored account key. The plan is held by
 * reference, so it must outlive the writer.
 */
#include "WizardSourceWriter.h"

#include "DataSourceType.h"
#include "Encodings.h"
#include "FrameLayouts.h"
#include "TSafeRegistry.h"

#include <QLocale>

namespace {

// 300000 ms is five minutes between checks of each wizard source.
constexpr int WizardCheckIntervalMs = 300000;
constexpr double FacebookPhotosDaysBack = 3.0;
constexpr int MixedOrder = 2;

// A new data source key of a type with the values every wizard source has.
TSafeRegistry NewSource(platform::SettingsDatabase& db, DataSourceType type, const QString& notes,
                        QString& sourceKey) {
    // The new id goes out through sourceKey so that callers can plan subframes with it; the key is
    // returned open for the caller's further writes.
    sourceKey = NewIdentifier();
    TSafeRegistry key(db);
    // A failed open throws instead of returning an unopened key, which ends the whole Write.
    if (!key.OpenKey(QStringLiteral("DataSources\\") + sourceKey, true))
        throw platform::StoreError("the new data source's key could not be created");
    key.WriteInteger(QStringLiteral("type"), type);
    key.WriteString(QStringLiteral("notes"), notes);
    key.WriteInteger(QStringLiteral("checkInterval"), WizardCheckIntervalMs);
    return key;
}

void Plan(QList<WizardPlannedSubFrame>& planned, SubFrameType type, const QString& source,
          int count = 1, const QString& name = {}) {
    // Appends count copies of the same entry; photoModes 3 plans three subframes that share one
    // source.
    for (int i = 0; i < count; ++i) planned.append({type, source, name});
}

// The window's spin edit offers 1 to 3 photo subframes per source.
int PhotoSubFrames(int asked) {
    // An answer out of range is clamped: 0 gives 1 and 5 gives 3.
    return qBound(1, asked, 3);
}

struct FacebookChoices {
    bool me = false, meTagged = false, friends = false, friendsTagged = false;
    bool Any() const { return me || meTagged || friends || friendsTagged; }
};

struct InstagramChoices {
    bool popular = false, feed = false, tags = false;
};

}  // namespace

WizardSourceWriter::WizardSourceWriter(platform::SettingsDatabase& db, const WizardPlan& plan,
                                       WizardTranslate translate)
    : m_db(db), m_plan(plan), m_translate(std::move(translate)) {}

QList<WizardPlannedSubFrame> WizardSourceWriter::Write() {
    QList<WizardPlannedSubFrame> planned;
    if (m_plan.facebook.selected) WriteFacebook(planned);
    if (m_plan.instagram.selected) WriteInstagram(planned);
    if (m_plan.twitter) WriteTwitter(planned);
    if (m_plan.pinterest) WritePinterest(planned);
    if (m_plan.rss) WriteRss(planned);
    if (m_plan.computerPhotos) WriteComputerPhotos(planned);
    return planned;
}

QString WizardSourceWriter::Translate(const QString& suffix,
                                      const QStringList& placeholders) const {
    // Without a translator the bare key is returned, such as TFormWizard.datasource.notes.
    const QString key = QStringLiteral("TFormWizard") + suffix;
    return m_translate ? m_translate(key, placeholders) : key;
}

QString WizardSourceWriter::DatedNotes() const {
    // An invalid time, such as a default-constructed QDateTime, falls back to the clock.
    const QDateTime now = m_plan.now.isValid() ? m_plan.now : QDateTime::currentDateTime();
    const QString date = QLocale().toString(now, QLocale::ShortFormat);
    return Translate(QStringLiteral(".datasource.notes"), {QStringLiteral("<#date>=") + date});
}

QStringList WizardSourceWriter::AccountKeys(const QString& accountsKey) const {
    TSafeRegistry key(m_db);
    // A missing accounts key means no accounts, so the service gets no sources and no subframes.
    if (!key.OpenKey(accountsKey, false)) return {};
    QStringList names = key.GetKeyNames();
    // Child names that fail IsKeyName are dropped, so they make no sources.
    names.removeIf([](const QString& name) { return !platform::IsKeyName(name); });
    return names;
}

void WizardSourceWriter::WriteFacebook(QList<WizardPlannedSubFrame>& planned) {
    const WizardPlan::Facebook& answers = m_plan.facebook;
    const FacebookChoices all{answers.me, answers.meTagged, answers.friends, answers.friendsTagged};
    QList<FacebookChoices> sources;
    // All in one makes a single source with every chosen type; otherwise each chosen type gets its
    // own source, so me and friends make two sources per account.
    if (answers.allInOne) {
        sources.append(all);
    } else {
        if (all.me) sources.append(FacebookChoices{.me = true});
        if (all.meTagged) sources.append(FacebookChoices{.meTagged = true});
        if (all.friends) sources.append(FacebookChoices{.friends = true});
        if (all.friendsTagged) sources.append(FacebookChoices{.friendsTagged = true});
    }
    for (const QString& uid : AccountKeys(QStringLiteral("Facebook\\Accounts"))) {
        // Account keys are user ids; another name names no account the services know.
        bool isNumber = false;
        // A zero id is skipped just like a non-number, so both "0" and "12x" make nothing.
        if (uid.toULongLong(&isNumber) == 0 || !isNumber) continue;
        for (const FacebookChoices& choices : sources) {
            // A source asked for no photos would fetch nothing: birthdays alone make none.
            if (!choices.Any()) continue;
            QStringList notes;
            if (choices.me) notes << Translate(QStringLiteral(".datasource.notes.facebook.me"));
            if (choices.meTagged)
                notes << Translate(QStringLiteral(".datasource.notes.facebook.meTagged"));
            if (choices.friends)
                notes << Translate(QStringLiteral(".datasource.notes.facebook.friends"));
            if (choices.friendsTagged)
                notes << Translate(QStringLiteral(".datasource.notes.facebook.friendsTagged"));
            QString sourceKey;
            TSafeRegistry key =
                NewSource(m_db, FacebookPhotosSource, notes.join(QStringLiteral(", ")), sourceKey);
            key.WriteString(QStringLiteral("uid"), uid);
            key.WriteDateTime(QStringLiteral("howManyTime"), FacebookPhotosDaysBack);
            key.WriteInteger(QStringLiteral("orderType"), MixedOrder);
            key.WriteBool(QStringLiteral("checkMe"), choices.me);
            key.WriteBool(QStringLiteral("checkMeTagged"), choices.meTagged);
            key.WriteBool(QStringLiteral("checkFriends"), choices.friends);
            key.WriteBool(QStringLiteral("checkFriendsTagged"), choices.friendsTagged);
            key.WriteInteger(QStringLiteral("quality"), 0);
            // Each source plans its photo subframes right after it is written, so the planned list
            // follows the order in which the sources are written.
            Plan(planned, FacebookPhotosSubFrame, sourceKey, PhotoSubFrames(answers.photoModes));
        }
        // Birthdays need no source of their own: the subframe names the account by uid, and it is
        // planned even when every photo source was skipped.
        if (answers.birthdays) {
            TSafeRegistry account(m_db);
            // If the account's key does not open, the name stays empty instead of stopping the
            // write.
            const QString name =
                account.OpenKey(QStringLiteral("Facebook\\Accounts\\") + uid, false)
                    ? account.StringOr(QStringLiteral("name"))
                    : QString();
            Plan(planned, FacebookBirthdaysSubFrame, uid, 1, name);
        }
    }
}

void WizardSourceWriter::WriteInstagram(QList<WizardPlannedSubFrame>& planned) {
    const WizardPlan::Instagram& answers = m_plan.instagram;
    // The tag list is joined once and shared by every source of every account.
    const QString tags = JoinCommaList(answers.tagList);
    QList<InstagramChoices> sources;
    if (answers.allInOne) {
        sources.append(InstagramChoices{answers.popular, answers.feed, answers.tags});
    } else {
        if (answers.popular) sources.append(InstagramChoices{.popular = true});
        if (answers.feed) sources.append(InstagramChoices{.feed = true});
        if (answers.tags) sources.append(InstagramChoices{.tags = true});
    }
    for (const QString& id : AccountKeys(QStringLiteral("Instagram\\Accounts"))) {
        for (const InstagramChoices& choices : sources) {
            // A source is kept only if it fetches something: popular or feed, or tags with a
            // non-empty list. Tags alone with no tags are skipped.
            if (!choices.popular && !choices.feed && (!choices.tags || tags.isEmpty())) continue;
            QStringList notes;
            if (choices.feed) notes << Translate(QStringLiteral(".datasource.notes.feed"));
            if (choices.popular) notes << Translate(QStringLiteral(".datasource.notes.popular"));
            if (choices.tags)
                notes << Translate(QStringLiteral(".datasource.notes.tags")) +
                             QStringLiteral(": ") + tags;
            QString sourceKey;
            TSafeRegistry key =
                NewSource(m_db, InstagramPhotosSource, notes.join(QStringLiteral(", ")), sourceKey);
            key.WriteString(QStringLiteral("id"), id);
            key.WriteInteger(QStringLiteral("orderType"), MixedOrder);
            key.WriteBool(QStringLiteral("checkFeed"), choices.feed);
            key.WriteBool(QStringLiteral("checkPopular"), choices.popular);
            key.WriteBool(QStringLiteral("checkTags"), choices.tags);
            key.WriteBool(QStringLiteral("checkLocations"), false);
            // Every source carries the full tag string, even one whose checkTags is false.
            key.WriteString(QStringLiteral("tags"), tags);
            key.WriteInteger(QStringLiteral("quality"), 0);
            Plan(planned, InstagramPhotosSubFrame, sourceKey, PhotoSubFrames(answers.photoModes));
        }
    }
}

void WizardSourceWriter::WriteTwitter(QList<WizardPlannedSubFrame>& planned) {
    for (const QString& userId : AccountKeys(QStringLiteral("Twitter\\Accounts"))) {
        QString sourceKey;
        // Each stored Twitter account gets one tweets source with dated notes.
        TSafeRegistry key = NewSource(m_db, TwitterTweetsSource, DatedNotes(), sourceKey);
        key.WriteString(QStringLiteral("user_id"), userId);
        key.WriteInteger(QStringLiteral("TweetsType"), 0);
        Plan(planned, TwitterTweetsSubFrame, sourceKey);
    }
}

void WizardSourceWriter::WritePinterest(QList<WizardPlannedSubFrame>& planned) {
    // No paths means no source and no subframe; otherwise all paths share one source.
    if (m_plan.pinterestPaths.isEmpty()) return;
    QString sourceKey;
    TSafeRegistry key = NewSource(m_db, PinterestSource, DatedNotes(), sourceKey);
    key.WriteInteger(QStringLiteral("orderBy"), 0);
    key.WriteString(QStringLiteral("pathsOrder"), JoinCommaList(m_plan.pinterestPaths));
    Plan(planned, PinterestPhotosSubFrame, sourceKey);
}

void WizardSourceWriter::WriteRss(QList<WizardPlannedSubFrame>& planned) {
    // Each address gets its own source, with an empty username and password.
    for (const QString& address : m_plan.rssAddresses) {
        QString sourceKey;
        TSafeRegistry key = NewSource(m_db, RssSource, DatedNotes(), sourceKey);
        key.WriteString(QStringLiteral("url"), address);
        key.WriteString(QStringLiteral("username"), QString());
        key.WriteString(QStringLiteral("password"), QString());
        Plan(planned, RssSubFrame, sourceKey);
    }
}

void WizardSourceWriter::WriteComputerPhotos(QList<WizardPlannedSubFrame>& planned) {
    // No folders means no source; otherwise all folders share one source.
    if (m_plan.computerFolders.isEmpty()) return;
    QString sourceKey;
    TSafeRegistry key = NewSource(m_db, ComputerPhotosSource, DatedNotes(), sourceKey);
    key.WriteBool(QStringLiteral("orderByList"), false);
    key.WriteBool(QStringLiteral("orderByDate"), true);
    key.WriteBool(QStringLiteral("orderRandom"), false);
    QStringList folderKeys;
    for (const QString& folder : m_plan.computerFolders) {
        // Each folder gets its own child key below the source, and directoriesOrder lists those
        // child key names in the wizard's folder order.
        const QString folderKey = NewIdentifier();
        TSafeRegistry folderValues(m_db);
        // A child key that cannot be created throws just as a source key does.
        if (!folderValues.OpenKey(
                QStringLiteral("DataSources\\") + sourceKey + QLatin1Char('\\') + folderKey, true))
            throw platform::StoreError("the new photo folder's key could not be created");
        folderValues.WriteString(QStringLiteral("directory"), folder);
        folderKeys << folderKey;
    }
    key.WriteString(QStringLiteral("directoriesOrder"), JoinCommaList(folderKeys));
    Plan(planned, ComputerPhotosSubFrame, sourceKey);
}
