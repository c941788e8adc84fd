#include "EvernoteSource.h"

#include "CacheFiles.h"
#include "NoteExport.h"
#include "SourceCaches.h"

namespace {

class TEvernoteThread final : public FetchWorker {
public:
    TEvernoteThread(const QString& key, const FetchHandOver& handOver, DataModuleAccess& dm,
                    const QString& tool, const QString& query, const QString& userName,
                    const QString& password)
        : FetchWorker(key, handOver, dm),
          m_tool(tool),
          m_query(query),
          m_userName(userName),
          m_password(password) {}

private:
    void Fetch() override {
        if (m_tool.isEmpty()) return End(QStringLiteral("export tool missing"));
        const ExportedNotes exported =
            ExportNotes(m_tool, m_query, m_userName, m_password, Folders().evernote,
                        NoteExportTimeLimit, [this] { return Stopping(); });
        if (Stopping()) return;
        if (!exported.notes) return End(exported.problem);
        // The notes came from the export, not from the cache file: a cache file that cannot be
        // written costs only the notes of the next start, as with every other source.
        WriteFileAtomically(SourceCacheFile(EvernoteSource, Key(), {}, Folders()),
                            AsciiJson(*exported.notes));
        // The entry gets its own copy: the worker's document goes away with the worker.
        const QJsonDocument copy = QJsonDocument::fromJson(exported.notes->toJson());
        Complete([copy](TDataSourceList& entry) { entry.evernote = copy; });
    }

    const QString m_tool;
    const QString m_query;
    const QString m_userName;
    const QString m_password;
};

}  // namespace

void StartEvernoteFetch(TDataSourceList& entry, DataModuleAccess& dm,
                        const FetchHandOver& handOver) {
    TSafeRegistry& settings = *entry.settingsKey;
    FetchWorker::Launch(
        new TEvernoteThread(entry.key, handOver, dm, NoteExportTool(),
                            settings.StringOr(QStringLiteral("query"), QStringLiteral("any:")),
                            settings.StringOr(QStringLiteral("username")),
                            settings.StringOr(QStringLiteral("password"))),
        entry);
}
