#pragma once

#include "SettingsDatabase.h"
#include "WizardPlan.h"

#include <QList>

// Creates the wizard's data sources (each below DataSources with a new key, checkInterval
// 300000) for the selected services and the accounts the store holds, and plans the subframes
// that show them, in the wizard's order: Facebook, Instagram, Twitter, Pinterest, RSS, computer
// photos. Runs inside the caller's transaction; a refused write throws platform::StoreError.
class WizardSourceWriter {
public:
    WizardSourceWriter(platform::SettingsDatabase& db, const WizardPlan& plan,
                       WizardTranslate translate);

    QList<WizardPlannedSubFrame> Write();

private:
    void WriteFacebook(QList<WizardPlannedSubFrame>& planned);
    void WriteInstagram(QList<WizardPlannedSubFrame>& planned);
    void WriteTwitter(QList<WizardPlannedSubFrame>& planned);
    void WritePinterest(QList<WizardPlannedSubFrame>& planned);
    void WriteRss(QList<WizardPlannedSubFrame>& planned);
    void WriteComputerPhotos(QList<WizardPlannedSubFrame>& planned);

    QString Translate(const QString& suffix, const QStringList& placeholders = {}) const;
    QString DatedNotes() const;
    QStringList AccountKeys(const QString& accountsKey) const;

    platform::SettingsDatabase& m_db;
    const WizardPlan& m_plan;
    WizardTranslate m_translate;
};
