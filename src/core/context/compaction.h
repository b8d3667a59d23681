#pragma once
// 最適化: compacts qmm.mdb, qss.mdb and qhh.mdb in place through the temporary files
// mmm1.mdb, sss1.mdb and hhh1.mdb of the data folder, then reopens the databases and the
// shared cursors. qyy.mdb is left alone (the printing code compacts it).

#include "core/context/db_files.h"
#include "platform/db/database.h"
#include "platform/ui/messages.h"

#include <functional>

namespace ta::core {

struct CompactionOptions {
    // Called before each stage of each file; a throw aborts the compaction (tests use it).
    std::function<void(DbFile, db::CompactStage)> beforeStage;
};

// Drops (and closes) the search connection and the race-list, horse-list and calendar-day
// snapshots, closes the databases, compacts the three files and reopens everything.
// A file that another connection still holds (a screen's own query) is not compacted.
// All three compacted copies are written and checked before the first original is replaced,
// so a failure while compacting leaves every original as it was. Whatever happens, the
// databases and the 47 cursors are open again on return; a failure is then thrown as
// ta::db::Error for the caller to report.
void 最適化(ui::Messages& messages, const CompactionOptions& options = {});

// Removes the temporary copies that a compaction cut short (a killed process) left in the
// data folder, each as large as its database, which would otherwise stay until the next
// compaction. Called at start-up, while the data folder's lock keeps every other copy of the
// program out.
void RemoveLeftoverCompactionCopies();

}  // namespace ta::core
