#pragma once

#include "TFormSettingsDataSource.h"
#include "TwitterTweetsSourceModel.h"

class QComboBox;

// The Twitter tweets editor: the account and which of its timelines is shown.
class TFormSettingsDataSourcesTwitterTweets : public TFormSettingsDataSource {
    Q_OBJECT
public:
    TFormSettingsDataSourcesTwitterTweets(TDM& dm, const QString& name, QWidget* parent = nullptr);

protected:
    bool CanFetch() override;

private:
    TwitterTweetsSourceModel m_model;
    QComboBox* m_account = nullptr;
    QComboBox* m_kind = nullptr;
};
