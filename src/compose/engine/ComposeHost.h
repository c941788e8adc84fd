#pragma once

#include "DataFolders.h"
#include "FacebookRecords.h"
#include "TDataSourceList.h"
#include "TDateTime.h"

#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

// What the composition engine needs of the data module, on the main thread.
class ComposeHost {
public:
    virtual ~ComposeHost() = default;

    // The shared entry of a data source (the shown marks of its items live there); none when
    // no enabled frame uses it.
    virtual TDataSourceList* FindSource(const QString& key) = 0;
    // Whether the source has something to show now.
    virtual bool SourceHasContent(const QString& key) = 0;
    virtual const DataFolders& Folders() const = 0;
    virtual QString Translate(const QString& key, const QStringList& placeholders) const = 0;
    virtual bool FindFacebookAccount(qint64 uid, TFacebookAccount& account) const = 0;
    // A polaroid template's picture, decoded once; empty when the file does not exist.
    virtual QImage TemplatePicture(const QString& name) = 0;
    virtual QRandomGenerator& Random() = 0;
    virtual TDateTime Now() const = 0;
};
