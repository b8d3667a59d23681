#pragma once
// The schema upgrade of qss.mdb, qmm.mdb and qhh.mdb and the repair of all four files.

#include "core/dbfiles/passwords.h"
#include "core/schema/upgrade_steps.h"
#include "platform/db/database.h"
#include "platform/ui/messages.h"

namespace ta::core {

// What one run of the upgrade did; it shows nothing, the counts are for tests.
struct UpgradeOutcome {
    int changed = 0;    // steps that changed a file
    int unchanged = 0;  // steps that found their change already made
    int failed = 0;     // steps that the engine refused (a missing file's steps among them)
};

// Runs every upgrade step on the file it names. Each step is guarded alone: a file that is
// missing or cannot be opened skips its steps, a refused step is skipped, and a field drop
// rebuilds its table in one transaction, so a refusal leaves the table as it was.
UpgradeOutcome UpgradeDatabaseSchema(const QString& dataDirectory,
                                     const DatabasePasswords& passwords);

// One step on an open database; true when it changed the file. Throws ta::db::Error.
bool ApplyUpgradeStep(db::Database& database, const schema::UpgradeStep& step);

// The repair message of a file: its name as the system spells it there, followed by
// "は、修復出来ませんでした".
QString RepairFailedMessage(DbFile file);

// Checks the file; a damaged one gets its indexes rebuilt and is checked again. A file that
// is missing, cannot be opened or stays damaged is reported through `messages` with its
// message, and false comes back; the caller goes on.
bool RepairDatabaseFile(DbFile file, const QString& dataDirectory, const QString& password,
                        ui::Messages& messages);

// The first run's repair of qss.mdb, qmm.mdb, qhh.mdb and qyy.mdb, in this order.
void RepairDatabaseFiles(const QString& dataDirectory, const DatabasePasswords& passwords,
                         ui::Messages& messages);

}  // namespace ta::core
