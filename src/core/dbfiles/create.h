#pragma once
// Creation of the database files that a data folder lacks: the full declared schema, the
// rows that installed files come with, and each file encrypted with its own password.

#include "core/dbfiles/passwords.h"
#include "platform/db/database.h"

#include <functional>
#include <vector>

namespace ta::core {

// Creates every missing one of the four files (names matched without regard to case; a file
// that holds no database counts as missing) and returns the files created, in the order qss, qmm,
// qhh, qyy. A file is built under a temporary name and renamed into place only when complete and
// self-contained (no log beside it); a failed creation removes what it wrote and throws
// ta::db::Error naming the file.
std::vector<DbFile> CreateMissingDatabaseFiles(const QString& dataDirectory,
                                               const DatabasePasswords& passwords);

// A database file of no bytes without a log holding anything.
bool IsEmptyDatabaseFile(const QString& path);

// A file that holds nothing of a database: empty, or one that opens but holds no table at
// all (a file cut off before its first page, which SQLite takes for a new database). A file
// that does not open holds something else: it is named by the start-up's check, not replaced.
bool HoldsNoDatabase(const QString& path, const QString& password);

// Opens the file read-only for `look`, then closes it. The log and shared-memory files that a
// read-only connection brings into being and cannot take away again are removed, so that the
// look leaves the folder as it found it. Throws ta::db::Error when the file does not open.
void LookIntoDatabaseFile(const QString& path, const QString& password,
                          const std::function<void(db::Database&)>& look);

// Creates one file at `path` with the declaration of `file` and its installed rows, written
// whole into the file (no log left beside it).
void CreateDatabaseFile(DbFile file, const QString& path, const QString& password);

// The rows that come with an installed file: the 東西 codes of qmm.mdb and the window
// placement rows of qss.mdb's 画面サイズ for every screen but the main window, whose row
// the start-up adds itself. Added only where the key is missing.
void AddInstalledRows(DbFile file, db::Database& database);

}  // namespace ta::core
