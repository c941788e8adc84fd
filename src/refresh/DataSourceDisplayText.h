#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// How a data source is named in lists: the localized name of its type followed by its account,
// notes and address (long form), or only what tells it apart (short form).
struct DataSourceDescription {
    bool enabled = true;
    QString text;
};

using Translator = std::function<QString(const QString& key)>;

// None when the source's key does not exist.
std::optional<DataSourceDescription> DataSourceDisplayText(const QString& sourceKey, bool shortForm,
                                                           const Translator& translate);
