/*
 * Builds the surroundings of an end-to-end run and reads back what it left in the databases.
 * Opening a folder sets process-wide state in core, the data directory, the workspace and the
 * three database pointers, and the import, dump and integrity functions work on whatever is open
 * there. An OpenedDataFolder must therefore exist before they are called, and two at once would
 * share the same state. ImportedSeason joins the steps: generate, write archives, open, import.
 */
#include "season_run.h"

#include "core/context/context.h"
#include "core/dbfiles/create.h"
#include "core/dbfiles/passwords.h"
#include "core/state/state.h"
#include "import/archive_list.h"
#include "platform/ui/scripted_messages.h"
#include "season_archives.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace ta::season_run {

// The passwords come first because both creating the files and configuring the workspace need
// them, and the workspace must know folder and passwords before the databases are opened.
OpenedDataFolder::OpenedDataFolder(const QString& folder) {
    QDir().mkpath(folder);
    const core::DatabasePasswords passwords = core::LoadOrCreatePasswords(folder);
    core::CreateMissingDatabaseFiles(folder, passwords);
    core::DataDirectory = folder;
    core::DefaultWorkspace.configure(folder, passwords.byFile);
    core::OpenSystemDatabase();
    core::OpenDatabases();
}

OpenedDataFolder::~OpenedDataFolder() {
    core::CloseDatabases();
}

SeasonImport ImportArchives(const QString& archiveFolder, const QStringList& names,
                            ui::Messages& messages, bool analyse) {
    SeasonImport result;
    import::PrepareImportFolders(archiveFolder);
    import::ImportServices services;
    services.messages = &messages;
    services.readers = import::StandardReaders();
    // The callback holds references to this call's locals, so it may run only while the import
    // below is running. With no callback set, the analysis report keeps its default values.
    if (analyse)
        services.analyseRaces = [&] { result.analysis = analysis::AnalyseRaces(messages); };
    result.report = import::JRAデータ_read({archiveFolder, names, false}, services);
    return result;
}

ImportedSeason::ImportedSeason(int days, uint32_t seed) {
    const season::Season s = season::GenerateSeason({days, seed, 20240106});
    const QString down = m_dir.filePath(QStringLiteral("data/Down"));
    const QStringList names = season::WriteSeasonArchives(s, down);
    m_folder = std::make_unique<OpenedDataFolder>(m_dir.filePath(QStringLiteral("data")));
    ui::ScriptedMessages messages;
    ImportArchives(down, names, messages);
}

// Members are destroyed in reverse order, so m_folder closes the databases before m_dir deletes
// their files.
ImportedSeason::~ImportedSeason() = default;

namespace {

// The entries point to the owning pointers, not to the databases, so the table stays valid when a
// folder is closed and another opened.
const std::pair<const char*, std::unique_ptr<db::Database>*> kFiles[] = {
    {"qss", &core::SystemDb}, {"qmm", &core::RaceDb}, {"qhh", &core::VotesDb}};

}  // namespace

std::map<QString, QStringList> DumpDatabases() {
    std::map<QString, QStringList> dump;
    for (const auto& [file, database] : kFiles) {
        db::Database& d = **database;
        for (const QString& table : d.tables()) {
            QStringList& rows = dump[QString::fromLatin1(file) + u'/' + table];
            db::Statement q =
                d.query(QStringLiteral("SELECT * FROM ") + db::Database::quoted(table));
            while (q.next()) {
                QStringList values;
                for (int c = 0; c < q.columnCount(); ++c) {
                    const QVariant v = q.value(c);
                    // A NULL gets a sign of its own, as toString would make it look like an empty
                    // text.
                    values << (v.isNull() ? QStringLiteral("∅") : v.toString());
                }
                rows << values.join(u'|');
            }
            rows.sort();
        }
    }
    return dump;
}

QStringList IntegrityProblems() {
    QStringList problems;
    for (const auto& [file, database] : kFiles)
        for (const QString& line : (*database)->integrityCheck())
            if (line != u"ok") problems << QString::fromLatin1(file) + QStringLiteral(": ") + line;
    return problems;
}

QStringList ArchivesIn(const QString& folder) {
    return import::ArchiveNamesIn(folder);
}

void CopyDataFiles(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (!QFile::copy(from + u'/' + name, to + u'/' + name))
            throw std::runtime_error("cannot copy the data folder");
}

}  // namespace ta::season_run
