#include "compaction.h"

#include "core/context/context.h"
#include "core/screens/list_cursor.h"
#include "core/state/state.h"
#include "platform/db/snapshot.h"

#include <QFileInfo>
#include <array>
#include <exception>

namespace ta::core {

namespace {

struct CompactedFile {
    DbFile file;
    const char* tempName;
};

// In the order the files are compacted.
constexpr std::array<CompactedFile, 3> kCompactedFiles = {{
    {DbFile::Race, "mmm1.mdb"},
    {DbFile::System, "sss1.mdb"},
    {DbFile::Votes, "hhh1.mdb"},
}};

// A file that another connection still holds keeps its write-ahead log; replacing the file
// under it would pair the new file with the old log, so such a file is not compacted.
void requireUnheld(DbFile file) {
    const QString path = DefaultWorkspace.path(file);
    if (QFileInfo::exists(path + QStringLiteral("-wal")))
        throw db::Error(
            QStringLiteral("%1は他の画面で使用中のため、最適化できません").arg(DbFileName(file)));
}

// Compacts file `i` and, once its copy is written and checked, the files after it, before
// its own copy replaces it: every export is done before the first original is touched, and
// a failure anywhere unwinds through the earlier files' stages, which then give up their
// copies and leave their originals.
void compactFrom(size_t i, const CompactionOptions& options) {
    if (i == kCompactedFiles.size()) return;
    const CompactedFile& f = kCompactedFiles[i];
    db::CompactOptions stages;
    stages.beforeStage = [&](db::CompactStage stage) {
        if (options.beforeStage) options.beforeStage(f.file, stage);
        if (stage == db::CompactStage::Replace) compactFrom(i + 1, options);
    };
    DefaultWorkspace.compact(f.file, QString::fromLatin1(f.tempName), stages);
}

void releaseSearchHolds() {
    // Closing the connection itself, not only dropping the reference, lets go of qmm.mdb
    // even where a list still shares the object; its snapshots keep their rows.
    if (SearchConnection) SearchConnection->close();
    SearchConnection.reset();
    // The windows stepping through these lists hear of it and stop stepping.
    ReleaseListCursor(HorseListRecordset);
    ReleaseListCursor(RaceListRecordset);
    ReleaseListCursor(CalendarDayRecordset);
    // The statistics screen closes when its rows go, so nothing reads them mid-compaction.
    ReleaseListCursor(StatsRecordset);
}

}  // namespace

void 最適化(ui::Messages& messages, const CompactionOptions& options) {
    ui::BusyCursor busy(messages);
    auto wait = messages.openProgress({});
    messages.yield();

    // The search connection goes first: while it is open, closing qmm.mdb's own connection
    // could not fold the write-ahead log back into the file.
    releaseSearchHolds();
    CloseDatabases();

    std::exception_ptr failure;
    try {
        for (const CompactedFile& f : kCompactedFiles) requireUnheld(f.file);
        compactFrom(0, options);
    } catch (...) {
        failure = std::current_exception();
    }

    try {
        OpenSystemDatabase();
        OpenDatabases();
    } catch (...) {
        if (wait) wait->close();
        throw;  // nothing is open: the reopen error is the one that matters
    }
    if (wait) wait->close();
    if (failure) std::rethrow_exception(failure);
}

void RemoveLeftoverCompactionCopies() {
    for (const CompactedFile& f : kCompactedFiles)
        db::removeWithCompanions(DefaultWorkspace.pathOf(QString::fromLatin1(f.tempName)));
}

}  // namespace ta::core
