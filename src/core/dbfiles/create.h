#pragma once
// Creation of the database files that a data folder lacks: the full declared schema, the
// rows that installed files come with, and each file encrypted with its own password.

#include "core/dbfiles/passwords.h"
#include "platform/db/database.h"

#include <vector>

namespace ta::core {

// Creates every missing one of the four files (names matched without regard to case) and
// returns the files created, in the order qss, qmm, qhh, qyy. A file is built under a
// temporary name and renamed into place only when complete. Throws ta::db::Error.
std::vector<DbFile> CreateMissingDatabaseFiles(const QString& dataDirectory,
                                               const DatabasePasswords& passwords);

// Creates one file at `path` with the declaration of `file` and its installed rows.
void CreateDatabaseFile(DbFile file, const QString& path, const QString& password);

// The rows that come with an installed file: the 東西 codes of qmm.mdb and the window
// placement rows of qss.mdb's 画面サイズ for every screen but the main window, whose row
// the start-up adds itself. Added only where the key is missing.
void AddInstalledRows(DbFile file, db::Database& database);

}  // namespace ta::core
