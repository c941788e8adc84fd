#pragma once

#include "TSafeRegistry.h"

#include <QString>

// The Evernote notes editor's values: the user name and password handed to the note export
// tool. The password stays as typed, for the tool reads it from there. No window.
class EvernoteSourceModel {
public:
    // Opens (creating) DataSources\<name>; writes nothing.
    explicit EvernoteSourceModel(const QString& name);

    QString Username();
    QString Password();
    void WriteUsername(const QString& text);
    void WritePassword(const QString& text);

private:
    TSafeRegistry m_key;
};
