#pragma once
// A data folder opened as the program opens it (passwords, missing database files created,
// the three databases and the shared cursors), and an import of archives through the real
// driver and readers, with the analysis pass as the import's trigger runs it. Shared by the
// end-to-end test, the crash-safety tests and the season benchmarks.

#include "analysis/pass/analysis_pass.h"
#include "import/driver.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <map>
#include <memory>

namespace ta::ui {
class Messages;
}

namespace ta::season_run {

// Opens the databases of `folder` (made when missing) for the whole life of the object.
class OpenedDataFolder {
public:
    explicit OpenedDataFolder(const QString& folder);
    ~OpenedDataFolder();
    OpenedDataFolder(const OpenedDataFolder&) = delete;
    OpenedDataFolder& operator=(const OpenedDataFolder&) = delete;
};

struct SeasonImport {
    import::ImportReport report;
    analysis::AnalysisReport analysis;
};

// Imports `names` of `archiveFolder` as the dialog's start button does (Work and the download
// folder prepared first); the analysis pass runs when the import's trigger calls for it and
// `analyse` is true (false: the import as if no analysis were wired to it).
SeasonImport ImportArchives(const QString& archiveFolder, const QStringList& names,
                            ui::Messages& messages, bool analyse = true);

// A generated season (`days` from 6 January 2024, `seed`) written as archives, imported and
// analysed into "data" inside a temporary folder of its own; the databases stay open for the
// object's life (a test suite's month).
class ImportedSeason {
public:
    ImportedSeason(int days, uint32_t seed);
    ~ImportedSeason();
    ImportedSeason(const ImportedSeason&) = delete;
    ImportedSeason& operator=(const ImportedSeason&) = delete;
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<OpenedDataFolder> m_folder;
};

// Every row of every table of the three open databases, as text, by "file/table"; rows sorted,
// so that two databases with the same contents give the same dump.
std::map<QString, QStringList> DumpDatabases();

// What the integrity check of each open database finds ("ok" lines left out).
QStringList IntegrityProblems();

// The names of the archives in `folder`, in the dialog's order.
QStringList ArchivesIn(const QString& folder);

// The files of data folder `from` (not its folders) into `to`, made when missing; throws when
// one cannot be copied.
void CopyDataFiles(const QString& from, const QString& to);

}  // namespace ta::season_run
