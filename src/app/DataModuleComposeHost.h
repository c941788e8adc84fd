#pragma once

#include "ComposeHost.h"
#include "TDM.h"

#include <QHash>

// The composition engine's view of the data module: the shared source entries, the texts, the
// accounts, and the polaroid templates' pictures, each decoded once at the largest monitor side.
class DataModuleComposeHost : public ComposeHost {
public:
    explicit DataModuleComposeHost(TDM& dm) : m_dm(dm) {}

    TDataSourceList* FindSource(const QString& key) override { return m_dm.FindDataSource(key); }
    bool SourceHasContent(const QString& key) override;
    const DataFolders& Folders() const override { return m_dm.Folders(); }
    QString Translate(const QString& key, const QStringList& placeholders) const override {
        return m_dm.Translate(key, placeholders);
    }
    bool FindFacebookAccount(qint64 uid, TFacebookAccount& account) const override {
        return m_dm.FindFacebookAccount(uid, account);
    }
    QImage TemplatePicture(const QString& name) override;
    QRandomGenerator& Random() override { return *QRandomGenerator::global(); }
    TDateTime Now() const override { return m_dm.Now(); }

private:
    TDM& m_dm;
    QHash<QString, QImage> m_templates;
};
