#include "NoteExport.h"

#include "CacheFiles.h"
#include "FeedMarkup.h"
#include "ServiceTimes.h"
#include "TSafeRegistry.h"
#include "TextUtilities.h"

#include "xml/HtmlParser.h"
#include "xml/XmlToJson.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QUuid>

namespace {

constexpr int StopPollMs = 50;

QString LowerName(const QJsonValue& element) {
    return element.toObject().value(QLatin1String("#name")).toString().toLower();
}

QJsonArray ChildrenOf(const QJsonValue& element) {
    return element.toObject().value(QLatin1String("#children")).toArray();
}

void FillNote(QJsonObject& note) {
    const QJsonArray elements = note.value(QLatin1String("o")).toArray();
    for (const QJsonValue& element : elements) {
        const QJsonArray children = ChildrenOf(element);
        if (children.isEmpty()) continue;
        const QString name = LowerName(element);
        const QString text = children.first().toString();
        if (name == QLatin1String("title")) {
            if (!text.isEmpty()) note.insert(name, FlattenLine(DecodeEntities(text)));
        } else if (name == QLatin1String("content")) {
            const QString body = JoinedTexts(platform::HtmlParser::Parse(text));
            if (!body.isEmpty()) note.insert(name, FlattenLine(DecodeEntities(body)));
        } else if (name == QLatin1String("created") || name == QLatin1String("updated")) {
            note.insert(name, ParseEnexTime(text));
        }
    }
}

}  // namespace

QString NoteExportTool() {
    QString tool;
    try {
        TSafeRegistry settings;
        if (settings.OpenKey(QStringLiteral("General"), false))
            tool = settings.StringOr(QStringLiteral("noteExportTool"));
    } catch (...) {
        // An unreadable store is no configured tool; the environment may still name one.
    }
    if (tool.isEmpty()) tool = qEnvironmentVariable("TILEVISTA_NOTE_EXPORT_TOOL");
    const QFileInfo file(tool);
    return !tool.isEmpty() && file.isAbsolute() && file.isFile() ? tool : QString();
}

QStringList NoteExportArguments(const QString& query, const QString& userName,
                                const QString& password, const QString& exportFile) {
    QStringList arguments{QStringLiteral("exportNotes"), QStringLiteral("/f"), exportFile,
                          QStringLiteral("/q"), query};
    if (!userName.isEmpty()) arguments = QStringList{QStringLiteral("/u"), userName} + arguments;
    if (!password.isEmpty()) arguments = QStringList{QStringLiteral("/p"), password} + arguments;
    return arguments;
}

std::optional<QByteArray> RunNoteExportTool(const QString& tool, const QStringList& arguments,
                                            std::chrono::milliseconds timeLimit,
                                            const std::function<bool()>& stop) {
    if (tool.isEmpty()) return std::nullopt;
    QProcess process;
    process.setProgram(tool);
    process.setArguments(arguments);
    process.setWorkingDirectory(QFileInfo(tool).absolutePath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted()) return std::nullopt;

    QByteArray output;
    const QDeadlineTimer deadline(timeLimit);
    while (!process.waitForFinished(StopPollMs)) {
        output += process.readAll();
        if (process.state() == QProcess::NotRunning) break;
        if (deadline.hasExpired() || stop()) {
            process.kill();
            process.waitForFinished();
            return std::nullopt;
        }
    }
    output += process.readAll();
    return output;
}

std::optional<QJsonDocument> NotesDocument(const QByteArray& enex) {
    QString error;
    const std::optional<QJsonDocument> converted = platform::XmlToJson(enex, error);
    if (!converted || !converted->isObject()) return std::nullopt;
    const QJsonObject root = converted->object();
    const QJsonArray children = ChildrenOf(root);
    if (LowerName(root) != QLatin1String("en-export") || children.isEmpty()) return std::nullopt;

    QJsonArray notes;
    for (const QJsonValue& child : children) {
        const QJsonValue elements = child.toObject().value(QLatin1String("#children"));
        if (LowerName(child) != QLatin1String("note") || !elements.isArray()) continue;
        QJsonObject note{{QStringLiteral("o"), elements}};
        FillNote(note);
        notes.append(note);
    }
    if (notes.isEmpty()) return std::nullopt;
    return QJsonDocument(notes);
}

std::optional<QJsonDocument> ExportNotes(const QString& tool, const QString& query,
                                         const QString& userName, const QString& password,
                                         const QString& folder, std::chrono::milliseconds timeLimit,
                                         const std::function<bool()>& stop) {
    if (tool.isEmpty() || !QDir().mkpath(folder)) return std::nullopt;
    const QString exportFile =
        QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithBraces) + "enex");
    if (QFile::exists(exportFile) && !QFile::remove(exportFile)) return std::nullopt;

    const bool ran =
        RunNoteExportTool(tool, NoteExportArguments(query, userName, password, exportFile),
                          timeLimit, stop)
            .has_value();
    if (!QFile::exists(exportFile)) return std::nullopt;
    std::optional<QJsonDocument> document;
    if (ran)
        if (const std::optional<QByteArray> enex = ReadWholeFile(exportFile))
            document = NotesDocument(*enex);
    QFile::remove(exportFile);
    return document;
}

QByteArray AsciiJson(const QJsonDocument& document) {
    // Characters outside ASCII only occur inside strings, where an escape means the same.
    const QString text = QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    QByteArray ascii;
    ascii.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            ascii += char(c.unicode());
        else
            ascii += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toLatin1();
    }
    return ascii;
}
