#pragma once
// 付加指数出力: the user's added times of the selected dates and races as FUKA.DAT, the
// comma-separated layout the import reads back (日付,場コード,レースNO,馬番,付加タイム).

#include "output/export/save_sequence.h"
#include "output/print/race_selection.h"

#include <QStringList>

namespace ta::db {
class Database;
}

namespace ta::output {

// The lines of the 付加タイム rows the condition admits, in the order the query gives them.
QStringList AddedTimeLines(db::Database& systemDb, const SqlCondition& condition);

// The whole export: the selection, the save sequence and the file. What the user must be
// told comes back (a bad entry with its box, "出力データは存在しません", a failed write);
// nothing when the file was written or the user chose not to write it.
std::optional<Refusal> ExportAddedTimes(db::Database& systemDb, const SelectionEntries& entries,
                                        SaveQuestions& questions, ui::Messages& messages);

}  // namespace ta::output
