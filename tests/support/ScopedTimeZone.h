#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Puts the process into a fixed time zone (an Olson name such as "Europe/Berlin") for the
// lifetime of the object, so tests of local-time conversions have exact expectations.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ")), m_savedZone(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_hadZone)
            qputenv("TZ", m_savedZone);
        else
            qunsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    bool m_hadZone;
    QByteArray m_savedZone;
};
