#pragma once

#include "TSafeRegistry.h"

#include <QString>

// The RSS feed editor's values: the feed's address and the user name and password sent with its
// request (basic authentication). The password stays as typed, for the fetcher reads it from
// there. No window.
class RssSourceModel {
public:
    // Opens (creating) DataSources\<name>; writes nothing.
    explicit RssSourceModel(const QString& name);

    QString Url();
    QString Username();
    QString Password();
    void WriteUrl(const QString& text);
    void WriteUsername(const QString& text);
    void WritePassword(const QString& text);

    // Whether the stored address is one the feed can be fetched from.
    bool CanFetch();
    // Whether no address is stored (blank counts as none): the editor then offers the clipboard's.
    bool HasNoUrl();

private:
    TSafeRegistry m_key;
};
