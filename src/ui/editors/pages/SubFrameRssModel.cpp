/*
 * Holds the RSS rows read by ReadRssSettings plus three boxes read here; each Write updates the
 * held Values and writes the store at once, clamping numbers first.
 */
#include "SubFrameRssModel.h"

#include <algorithm>

SubFrameRssModel::SubFrameRssModel(const QString& typeKeyPath) {
    m_key.OpenKey(typeKeyPath, true);
    m_values.rows = ReadRssSettings(m_key);
    // Missing boxes read as ticked, matching the initialisers in Values.
    m_values.title = m_key.BoolOr(QStringLiteral("rssTitle"), true);
    m_values.description = m_key.BoolOr(QStringLiteral("rssDescription"), true);
    m_values.otherInfo = m_key.BoolOr(QStringLiteral("rssOtherInfo"), true);
}

void SubFrameRssModel::WriteMaximumItems(int items) {
    // For example, 0 is written as 1.
    m_values.rows.maximumItems = std::clamp(items, 1, int(RssSettings::AllItems));
    m_key.WriteInteger(QStringLiteral("rssMaximumItems"), m_values.rows.maximumItems);
}

void SubFrameRssModel::WriteTitle(bool on) {
    m_values.title = on;
    m_key.WriteBool(QStringLiteral("rssTitle"), on);
}

void SubFrameRssModel::WriteDescription(bool on) {
    m_values.description = on;
    m_key.WriteBool(QStringLiteral("rssDescription"), on);
}

void SubFrameRssModel::WriteOtherInfo(bool on) {
    m_values.otherInfo = on;
    m_key.WriteBool(QStringLiteral("rssOtherInfo"), on);
}

void SubFrameRssModel::WritePhotos(bool on) {
    m_values.rows.photos = on;
    m_key.WriteBool(QStringLiteral("rssPhotos"), on);
}

void SubFrameRssModel::WritePhotosPercent(int percent) {
    // For example, 5 is written as 10 and 150 as 100.
    m_values.rows.photosPercent = std::clamp(percent, 10, 100);
    m_key.WriteInteger(QStringLiteral("rssPhototsPercent"), m_values.rows.photosPercent);
}
