#pragma once

#include "FacebookPhotosSourceModel.h"
#include "TFormSettingsDataSource.h"

class QComboBox;
class QSpinBox;

// The Facebook photos editor: the account, how far back photos are taken, whose photos are
// looked at, their order and their size.
class TFormSettingsDataSourcesFacebookPhotos : public TFormSettingsDataSource {
    Q_OBJECT
public:
    TFormSettingsDataSourcesFacebookPhotos(TDM& dm, const QString& name, QWidget* parent = nullptr);

protected:
    bool CanFetch() override;

private:
    void WriteSpan();

    FacebookPhotosSourceModel m_model;
    QComboBox* m_account = nullptr;
    QSpinBox* m_days = nullptr;
    QSpinBox* m_hours = nullptr;
};
