#include "DataModuleComposeHost.h"

#include "imageops/LoadImage.h"

#include <QFileInfo>

bool DataModuleComposeHost::SourceHasContent(const QString& key) {
    return m_dm.DataSources().GetDataSource(key, true).has_value();
}

QImage DataModuleComposeHost::TemplatePicture(const QString& name) {
    const auto cached = m_templates.constFind(name);
    if (cached != m_templates.constEnd()) return *cached;
    const QString path = m_dm.Folders().programImages + QStringLiteral("polaroid/") + name;
    if (!QFileInfo(path).isFile()) return {};
    // Kept even when it fails to decode, so a broken file is not tried again in this run.
    const QImage picture = LoadImage(path, {{m_dm.LargestMonitorSide(), SizeLimitMode::Fit}});
    m_templates.insert(name, picture);
    return picture;
}
