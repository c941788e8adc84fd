#pragma once

#include "OutputMode.h"
#include "SettingsDatabase.h"
#include "WizardLooks.h"
#include "WizardPlan.h"

#include <QList>
#include <QRect>
#include <QStringList>

// Writes one output's new frames, one per monitor in monitor order, each with subframe keys of
// its own for every planned subframe, looks drawn anew, in a random order. Between monitors the
// planned list is reordered, as the next monitor's subframes are made in that order. Runs inside
// the caller's transaction; a refused write throws platform::StoreError.
class WizardFrameWriter {
public:
    WizardFrameWriter(platform::SettingsDatabase& db, WizardLooks& looks);

    void WriteFrames(OutputMode output, const QList<QRect>& monitors,
                     QList<WizardPlannedSubFrame>& planned);

private:
    QString WriteSubFrame(const WizardPlannedSubFrame& planned, QSize monitor);
    void WritePhotoValues(const QString& typeKeyPath, QSize monitor);
    void WriteFrame(const QString& frameKeyPath, const QStringList& subFrames, const QRect& bounds);
    template <typename T>
    void Shuffle(QList<T>& items);

    platform::SettingsDatabase& m_db;
    WizardLooks& m_looks;
};
