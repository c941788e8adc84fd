#pragma once

#include "InstagramPhotosSourceModel.h"
#include "TFormSettingsDataSource.h"

class QComboBox;
class QListWidget;

// The Instagram photos editor: the account, which media are looked at (the feed, popular media,
// media with the listed tags), the tags, the photos' order and size. Tags are found through the
// tag window.
class TFormSettingsDataSourcesInstagramPhotos : public TFormSettingsDataSource {
    Q_OBJECT
public:
    TFormSettingsDataSourcesInstagramPhotos(TDM& dm, const QString& name,
                                            QWidget* parent = nullptr);

    void done(int result) override;

protected:
    bool CanFetch() override;

private:
    void AddTag();
    void RemoveTag();
    void ShowTags();

    InstagramPhotosSourceModel m_model;
    QComboBox* m_account = nullptr;
    QListWidget* m_tags = nullptr;
    bool m_toldOfUnusedTags = false;
};
