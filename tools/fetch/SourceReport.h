#pragma once

#include "TDataSourceList.h"

#include <QString>

// What one fetch of a data source came to, for its line of the report.
struct SourceReport {
    QString key;
    QString type;  // the plain name of the source's type
    qsizetype items = 0;
    int picturesQueued = 0;
    int picturesDownloaded = 0;
    QString problem;  // empty when the source delivered
    QString note;     // what a delivery wants said besides ("repaired")
};

// The report of the entry after its fetch; timedOut when its worker was still running.
SourceReport ReportOf(const TDataSourceList& entry, bool timedOut);

// "KEY TYPE: N items, Q pictures queued, D downloaded, ok", "..., ok, NOTE" or
// "..., failed: PROBLEM".
QString ReportLine(const SourceReport& report);
// "KEY: no such data source".
QString UnknownSourceLine(const QString& key);
