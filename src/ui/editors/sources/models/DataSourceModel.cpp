/*
 * Opens a data source's key under DataSources for its editor, writing the type at once and filling
 * in defaults for a new source. It also reads and writes the notes and the check interval. Store
 * errors while opening leave the model closed. Close has the scheduler recheck the source before
 * it closes the key.
 */
#include "DataSourceModel.h"

#include "DataSourceScheduler.h"
#include "NewSourceDefaults.h"
#include "SettingsDatabase.h"

#include <algorithm>

namespace {

const QString SourcesKey = QStringLiteral("DataSources");

}  // namespace

DataSourceModel::DataSourceModel(const QString& name, DataSourceType type)
    : m_name(name), m_type(type) {
    if (!platform::IsKeyName(name)) return;
    try {
        TSafeRegistry sources;
        // Whether the source is new is decided before OpenSourceKey, which creates the key;
        // checked afterwards, it would always be found.
        m_isNew = !sources.OpenKey(SourcesKey, false) || !sources.KeyExists(name);
        if (!OpenSourceKey(m_key, name)) return;
        m_key.WriteInteger(QStringLiteral("type"), type);
        if (m_isNew) WriteNewSourceDefaults(m_key, type);
    } catch (const platform::StoreError&) {
        // A store error after opening, for example while writing defaults, closes the key, so the
        // half-written source takes no more writes.
        m_key.CloseKey();
    }
}

bool DataSourceModel::OpenSourceKey(TSafeRegistry& key, const QString& name) {
    if (!platform::IsKeyName(name)) return false;
    try {
        return key.OpenKey(SourcesKey + QLatin1Char('\\') + name, true);
    } catch (const platform::StoreError&) {
        key.CloseKey();
        return false;
    }
}

QString DataSourceModel::KeyPath() const {
    return SourcesKey + QLatin1Char('\\') + m_name;
}

QString DataSourceModel::Notes() {
    return IsOpen() ? m_key.StringOr(QStringLiteral("notes")) : QString();
}

void DataSourceModel::WriteNotes(const QString& notes) {
    if (IsOpen()) m_key.WriteString(QStringLiteral("notes"), notes);
}

int DataSourceModel::IntervalMinutes() {
    const int ms = IsOpen()
                       ? m_key.IntegerOr(QStringLiteral("checkInterval"), DefaultCheckIntervalMs)
                       : DefaultCheckIntervalMs;
    // Integer division: 90000 ms reads as 1 minute.
    return ms / MsPerMinute;
}

void DataSourceModel::WriteIntervalMinutes(int minutes) {
    if (!IsOpen()) return;
    // For example, 2 minutes is stored as 5 × 60000 = 300000 ms.
    m_key.WriteInteger(
        QStringLiteral("checkInterval"),
        std::clamp(minutes, MinimumIntervalMinutes, MaximumIntervalMinutes) * MsPerMinute);
}

void DataSourceModel::Close(DataSourceScheduler& scheduler) {
    if (!IsOpen()) return;
    try {
        scheduler.ResetDataSourceCheck(m_name);
        scheduler.RefreshDueDataSources();
    } catch (...) {
        // the editor closes all the same; the next refresh tries again
    }
    m_key.CloseKey();
}
