#include "season_run.h"

#include "core/context/context.h"
#include "core/dbfiles/create.h"
#include "core/dbfiles/passwords.h"
#include "core/state/state.h"
#include "import/archive_list.h"

#include <QDir>

namespace ta::season_run {

OpenedDataFolder::OpenedDataFolder(const QString& folder) {
    QDir().mkpath(folder);
    const core::DatabasePasswords passwords = core::LoadOrCreatePasswords(folder);
    core::CreateMissingDatabaseFiles(folder, passwords);
    core::DataDirectory = folder;
    core::DefaultWorkspace.configure(folder, passwords.byFile);
    core::OpenSystemDatabase();
    core::OpenDatabases();
}

OpenedDataFolder::~OpenedDataFolder() { core::CloseDatabases(); }

SeasonImport ImportArchives(const QString& archiveFolder, const QStringList& names, ui::Messages& messages) {
    SeasonImport result;
    import::PrepareImportFolders(archiveFolder);
    import::ImportServices services;
    services.messages = &messages;
    services.readers = import::StandardReaders();
    services.analyseRaces = [&] { result.analysis = analysis::AnalyseRaces(messages); };
    result.report = import::JRAデータ_read({archiveFolder, names, false}, services);
    return result;
}

QStringList ArchivesIn(const QString& folder) { return import::ArchiveNamesIn(folder); }

}  // namespace ta::season_run
