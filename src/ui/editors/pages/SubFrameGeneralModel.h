#pragma once

#include "FacebookRecords.h"
#include "TSafeRegistry.h"

#include <QList>
#include <QString>

#include <functional>

// The subframe editor's general page: the subframe key (SubFrames\<name>) with its type, enabled
// mark and notes, the types offered, and the data sources (or, for birthdays, the Facebook
// accounts) the subframe can draw from, read from and written to the store at once. No window.
class SubFrameGeneralModel {
public:
    using Translator = std::function<QString(const QString& key)>;

    // One entry of the data source list: a source's key name, or an account's uid in unsigned
    // decimal for the birthdays type.
    struct SourceEntry {
        QString id;
        QString text;
    };
    struct SourceList {
        QList<SourceEntry> entries;
        int selected = -1;  // the entry the store names; -1 when none does
    };

    // Opens (creating) the subframe key and writes its enabled mark back (true when absent).
    SubFrameGeneralModel(const QString& subFrameName, TFacebookAccounts facebookAccounts,
                         Translator translate);

    static QString SubFrameKeyPath(const QString& subFrameName);
    QString SubFrameKeyPath() const;
    // SubFrames\<name>\<type>.
    QString TypeKeyPath() const;

    // The stored type; a number that names no subframe type reads as Facebook photos, the
    // editor's default, without being written.
    int Type() const { return m_type; }
    // Whether the store holds a type value that names no subframe type; the editor then shows
    // Facebook photos without writing it until the user chooses a type.
    bool StoredTypeIsUnknown() const { return m_storedTypeUnknown; }
    // Facebook photos first, then the types 2 to 7 in their order, birthdays last and only with
    // a Facebook account.
    QList<int> OfferedTypes() const;
    // Writes the type; its type key is created by the pages that open it.
    void ChooseType(int type);

    QString Notes();
    void WriteNotes(const QString& notes);

    // The entries of the current type, selecting the stored source and writing it again; with
    // none stored, the first entry is chosen and written. A stored source that is not listed
    // selects nothing and writes nothing.
    SourceList LoadSources();
    // Writes the entry's account or source to the type key.
    void ChooseSource(const SourceEntry& entry);

    // The data source type whose sources a subframe type draws from; -1 for birthdays (accounts)
    // and numbers that name no subframe type.
    static int SourceTypeOf(int subFrameType);

private:
    QList<SourceEntry> Accounts() const;
    QList<SourceEntry> DataSources(int sourceType) const;
    QString SourceValueName() const;

    QString m_name;
    TFacebookAccounts m_facebookAccounts;
    Translator m_translate;
    TSafeRegistry m_subFrameKey;
    int m_type = 1;
    bool m_storedTypeUnknown = false;
};
