#pragma once

#include "FakeWebService.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The product's data server on 127.0.0.1 (FakeWebService) as the update check meets it: the
// information file "fb-update.inf" announces a version with its message and files, and files
// ("fb-urls.txt" and any other) are served as set; every other path answers 404, and every
// request is logged. Point TILEVISTA_PRODUCT_DATA_SERVER at DataServerAddress().
class FakeUpdateServer {
public:
    static constexpr const char* InformationPath = "/fb-update.inf";

    explicit FakeUpdateServer(FakeWebService::Security security = FakeWebService::Security::Plain)
        : m_web(security) {}

    // With the trailing slash.
    QString DataServerAddress() const { return m_web.Address(QStringLiteral("/")); }
    // The address of a file of the server: DataServerAddress() + name.
    QString FileAddress(const QString& name) const { return m_web.Address("/" + name); }
    FakeWebService& Web() { return m_web; }

    // The information file: {"version":..,"message":..,"files":[..]}, files as given.
    void Announce(const QString& version, const QString& message, const QStringList& files);
    // The information file answers so instead (an error status, garbage, silence...).
    void AnswerInformation(const FakeResponse& response);
    // The file at the path ("/fb-urls.txt") holds these lines, joined by CR LF.
    void SetFile(const QString& path, const QStringList& lines);

    // The paths requested so far, in order, with their queries.
    QStringList RequestedPaths() const;

private:
    FakeWebService m_web;
};
