/*
 * Exports notes by running an external command-line tool that writes an ENEX file, then reshapes
 * that XML into a JSON array of notes. ExportNotes drives the steps: NoteExportArguments builds
 * the command line, RunNoteExportTool runs it under a time limit, an output bound and a stop
 * callback, ReadExport reads the file back within AnswerSizeLimitBytes, and NotesDocument with
 * FillNote turns the converted XML into notes. NoteExportTool finds the tool, and AsciiJson writes
 * a finished document as ASCII text.
 */
#include "NoteExport.h"

#include "FeedMarkup.h"
#include "HttpRequest.h"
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

#include <algorithm>

namespace {

// How long each wait for output lasts, so the deadline and stop() are looked at about every 50 ms
// even while the tool prints nothing.
constexpr int StopPollMs = 50;

QString LowerName(const QJsonValue& element) {
    return element.toObject().value(QLatin1String("#name")).toString().toLower();
}

QJsonArray ChildrenOf(const QJsonValue& element) {
    return element.toObject().value(QLatin1String("#children")).toArray();
}

// Each element's first child is taken as its text, and elements without children are passed over;
// a later element of the same name replaces what an earlier one wrote. Content is parsed as HTML,
// so the note holds its joined texts rather than the markup.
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

ExportedNotes NoNotes() {
    return {std::nullopt, QStringLiteral("the export tool gave no notes")};
}

// The export is an answer from outside like any other: a file larger than an answer may be is
// refused before it is read, and no more than that is read should it grow meanwhile.
ExportedNotes ReadExport(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return NoNotes();
    if (file.size() > AnswerSizeLimitBytes)
        return {std::nullopt, QStringLiteral("answer too large")};
    // The buffer is sized once from the length checked above: a file that grew since still yields
    // at most that many bytes, and one that shrank is cut to what read returned.
    QByteArray enex(qsizetype(std::min(file.size(), AnswerSizeLimitBytes)), Qt::Uninitialized);
    const qint64 read = file.read(enex.data(), enex.size());
    if (read < 0) return NoNotes();
    enex.truncate(qsizetype(read));
    std::optional<QJsonDocument> notes = NotesDocument(enex);
    if (!notes) return NoNotes();
    return {std::move(notes), {}};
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
    // Each switch goes in front of what is there, so with both set the order is /p password /u
    // user exportNotes /f file /q query.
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
    // Output and errors share one channel so one bound covers both; input comes from the null
    // device, so a tool that asks for input reads end of file instead of waiting.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted()) return std::nullopt;

    QByteArray output;
    const QDeadlineTimer deadline(timeLimit);
    // Waiting for each piece of output rather than for the end takes in no more than a pipe's
    // worth before the output is held against its bound.
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(StopPollMs);
        output += process.readAll();
        // Any of the three ends the tool and drops all output read so far; waiting for it to
        // finish leaves no running process behind.
        if (output.size() > AnswerSizeLimitBytes || deadline.hasExpired() || stop()) {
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
    // The root must be an en-export element with children; a well-formed document with any other
    // root gives nothing.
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

ExportedNotes ExportNotes(const QString& tool, const QString& query, const QString& userName,
                          const QString& password, const QString& folder,
                          std::chrono::milliseconds timeLimit, const std::function<bool()>& stop) {
    if (tool.isEmpty() || !QDir().mkpath(folder)) return NoNotes();
    const QString exportFile =
        QDir(folder).filePath(QUuid::createUuid().toString(QUuid::WithBraces) + "enex");
    if (QFile::exists(exportFile) && !QFile::remove(exportFile)) return NoNotes();

    // Only whether the tool ran to its end counts; its printed output is not used, the notes come
    // from the file.
    const bool ran =
        RunNoteExportTool(tool, NoteExportArguments(query, userName, password, exportFile),
                          timeLimit, stop)
            .has_value();
    if (!QFile::exists(exportFile)) return NoNotes();
    // A file left by a tool that was killed or failed is removed without being read, so a partial
    // export never becomes notes.
    const ExportedNotes exported = ran ? ReadExport(exportFile) : NoNotes();
    QFile::remove(exportFile);
    return exported;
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
