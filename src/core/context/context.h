#pragma once
// The database context: the workspace that opens the data folder's files with their
// passwords, the three databases open for the whole run, the 47 shared table cursors and the
// read-only connection of the lists and searches.
//
// Use the globals directly and only for the operation at hand (ResultTable->seek(...)):
// the first run, the compaction and the race deletion replace them, so nobody keeps a
// pointer to a cursor or a database of its own.

#include "core/context/db_files.h"
#include "core/context/shared_cursors.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"

#include <QDebug>
#include <QString>
#include <array>
#include <memory>

namespace ta::core {

class ReadOnlyConnection;

// Opens the data folder's database files. The passwords are installation settings handed
// over by the start-up; they never leave this object (no accessor, never printed).
class Workspace {
public:
    void configure(const QString& dataDirectory, const std::array<QString, 4>& passwordsByFile);
    bool isConfigured() const { return m_configured; }
    QString dataDirectory() const { return m_dataDirectory; }

    // The file's path in the data folder, its name matched without regard to case.
    QString path(DbFile file) const;
    // A path for another name of the data folder (temporary files), matched the same way.
    QString pathOf(const QString& name) const;

    // Opens the file shared with its password; throws ta::db::Error.
    std::unique_ptr<db::Database> open(DbFile file,
                                       db::OpenMode mode = db::OpenMode::ReadWrite) const;
    // Compacts one file through its temporary file with its own password (see compaction.h).
    void compact(DbFile file, const QString& tempName, const db::CompactOptions& options) const;
    // The read-only connection on one file (AdoConnectionString is the one on qmm.mdb).
    ReadOnlyConnection readOnlyConnection(DbFile file) const;

private:
    const QString& password(DbFile file) const;

    QString m_dataDirectory;
    std::array<QString, 4> m_passwords;
    bool m_configured = false;
};

// The read-only connection on qmm.mdb for list, search and picker queries. It stands for the
// old connection text: it knows the file and its password, shows neither the password nor
// anything from which it could be read (describe() and qDebug give "Password=***").
class ReadOnlyConnection {
public:
    ReadOnlyConnection() = default;
    ReadOnlyConnection(QString path, QString password);
    bool isSet() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }
    // Opens a new read-only connection; a write on it is refused.
    std::shared_ptr<db::Database> open() const;
    QString describe() const;

private:
    QString m_path;
    QString m_password;
};
QDebug operator<<(QDebug debug, const ReadOnlyConnection& connection);

// ---- The globals of the context ----
extern Workspace DefaultWorkspace;
extern std::unique_ptr<db::Database> SystemDb;  // qss.mdb
extern std::unique_ptr<db::Database> RaceDb;    // qmm.mdb
extern std::unique_ptr<db::Database> VotesDb;   // qhh.mdb
extern ReadOnlyConnection AdoConnectionString;  // set once by the start-up

#define TA_DECLARE_CURSOR(name, table, file, index) extern std::unique_ptr<db::TableCursor> name;
TA_SHARED_CURSORS(TA_DECLARE_CURSOR)
#undef TA_DECLARE_CURSOR

// One row of the shared-cursor list, for code that walks all of them.
struct SharedCursor {
    const char* name;
    QString table;
    DbFile file;
    QString index;
    std::unique_ptr<db::TableCursor>* cursor;
};
const std::array<SharedCursor, 47>& SharedCursors();

// ---- Operations ----
// Opens qss.mdb into SystemDb (read-write, shared).
void OpenSystemDatabase();
// Opens qmm.mdb into RaceDb and qhh.mdb into VotesDb, then the 47 cursors in their order,
// the System ones on the SystemDb open now, each with its index set. Requires SystemDb.
// On an error everything it opened is closed again and the error goes to the caller.
void OpenDatabases();
// Closes the cursors, then RaceDb, SystemDb and VotesDb; a closed database is left as it is.
void CloseDatabases();
// The race deletion's replacement of ResultTable and RaceCardTable, both back on 主キー.
void ReopenRaceCursors();
// Builds AdoConnectionString from the workspace (qmm.mdb, read-only).
void BuildAdoConnectionString();
// The search connection, opened with AdoConnectionString when nothing holds one.
db::Database& SearchConnectionOpen();

}  // namespace ta::core
