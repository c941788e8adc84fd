#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

// Reading notes through the note program's command-line export tool.

// How long the export tool may run before it is ended and the export counts as failed.
constexpr std::chrono::milliseconds NoteExportTimeLimit = std::chrono::minutes(5);

// The export tool: the program named by the store value General\noteExportTool, or when that is
// empty by the environment variable TILEVISTA_NOTE_EXPORT_TOOL. Only an absolute path of an
// existing file counts, so the tool is never looked up in the search path; empty when none.
// Reads the store, so it runs on a thread with a settings connection.
QString NoteExportTool();

// The tool's arguments for an export of the notes matching query into exportFile: the password
// switch first, then the user name switch (each only when set), then the export command. Every
// value is one argument of its own.
QStringList NoteExportArguments(const QString& query, const QString& userName,
                                const QString& password, const QString& exportFile);

// Runs tool with arguments (never through a shell) in the tool's folder and returns its
// standard output and error together, whatever its exit code. Nothing when there is no tool, it
// does not start, it runs longer than timeLimit, its output grows beyond AnswerSizeLimitBytes or
// stop() turns true; the tool is ended then.
std::optional<QByteArray> RunNoteExportTool(
    const QString& tool, const QStringList& arguments,
    std::chrono::milliseconds timeLimit = NoteExportTimeLimit,
    const std::function<bool()>& stop = [] { return false; });

// The notes document of an ENEX export: one object per note, in the file's order, holding the
// note's converted child elements as "o" and its "title", "content", "created" and "updated".
// Nothing when the export does not read, its root is no en-export or it holds no note.
std::optional<QJsonDocument> NotesDocument(const QByteArray& enex);

// What an export came to: the notes, or why there are none in plain words.
struct ExportedNotes {
    std::optional<QJsonDocument> notes;
    QString problem;
};

// Runs the export tool into a new file in folder and reads the notes from it; the file is
// deleted afterwards. No notes when the tool fails, the export holds none ("the export tool gave
// no notes") or the file is larger than AnswerSizeLimitBytes ("answer too large", read no
// further than that).
ExportedNotes ExportNotes(
    const QString& tool, const QString& query, const QString& userName, const QString& password,
    const QString& folder, std::chrono::milliseconds timeLimit = NoteExportTimeLimit,
    const std::function<bool()>& stop = [] { return false; });

// Compact JSON text with every character outside ASCII written as a \u escape.
QByteArray AsciiJson(const QJsonDocument& document);
