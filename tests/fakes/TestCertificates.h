#pragma once

#include <QByteArray>

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, valid for a day, all in PEM. Each call makes new keys, so two sets never trust
// each other.
struct TestCertificates {
    QByteArray authorityCertificate;
    QByteArray serverCertificate;
    QByteArray serverKey;

    static TestCertificates Make();
};
