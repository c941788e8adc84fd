/*
 * Scripts the update check's information file and plain-text files on a FakeWebService, and lists
 * the request targets the server has seen.
 */
#include "FakeUpdateServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void FakeUpdateServer::Announce(const QString& version, const QString& message,
                                const QStringList& files) {
    const QJsonObject information{
        {"version", version}, {"message", message}, {"files", QJsonArray::fromStringList(files)}};
    // toJson is called without a format, so it writes the document in indented form.
    AnswerInformation({.body = QJsonDocument(information).toJson()});
}

void FakeUpdateServer::AnswerInformation(const FakeResponse& response) {
    m_web.Answer(QLatin1String(InformationPath), response);
}

void FakeUpdateServer::SetFile(const QString& path, const QStringList& lines) {
    // No line break follows the last line.
    m_web.Answer(path, {.headers = {{"Content-Type", "text/plain"}},
                        .body = lines.join(QStringLiteral("\r\n")).toUtf8()});
}

QStringList FakeUpdateServer::RequestedPaths() const {
    QStringList paths;
    // The targets include their queries, in arrival order.
    for (const FakeRequest& request : m_web.Requests()) paths << QString::fromUtf8(request.target);
    return paths;
}
