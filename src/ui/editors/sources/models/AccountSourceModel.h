#pragma once

#include "SourceKeyValues.h"

#include <QString>

// A stored on/off value and the check box that shows it.
struct SourceFlag {
    const char* control;  // the check box's object name
    const char* value;    // the value's name in the source's key
    bool fallback;
};

// What the editors of the account sources (Facebook and Instagram photos, Twitter trends and
// tweets) share: the account the source signs in with, and on/off values. No window.
class AccountSourceModel {
public:
    // Whether the source's key is open; a closed one reads defaults and writes nothing.
    bool IsOpen() const { return m_values.IsOpen(); }

    QString AccountId();
    void WriteAccountId(const QString& id);

    bool Flag(const SourceFlag& flag);
    void WriteFlag(const SourceFlag& flag, bool on);

protected:
    // accountValue names the stored account id, fallbackId is read when it is absent.
    AccountSourceModel(const QString& name, const QString& accountValue, const QString& fallbackId);

    SourceKeyValues& Values() { return m_values; }

private:
    SourceKeyValues m_values;
    QString m_accountValue;
    QString m_fallbackId;
};
