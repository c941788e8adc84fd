#pragma once

#include "EvernoteSourceModel.h"
#include "TFormSettingsDataSource.h"

class QLineEdit;

// The Evernote notes editor: the user name and password that the note export tool is given.
class TFormSettingsDataSourcesEvernote : public TFormSettingsDataSource {
    Q_OBJECT
public:
    TFormSettingsDataSourcesEvernote(TDM& dm, const QString& name, QWidget* parent = nullptr);

protected:
    // The export tool reads the notes on this computer with or without an account.
    bool CanFetch() override { return true; }

private:
    EvernoteSourceModel m_model;
    QLineEdit* m_username = nullptr;
    QLineEdit* m_password = nullptr;
};
