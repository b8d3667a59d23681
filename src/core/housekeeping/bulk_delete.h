#pragma once
// The two deletes of the システム menu: the races up to a cutoff day (出馬表一括削除) and
// every stored added time (付加指数の削除). Neither can be undone.

#include "platform/ui/messages.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace ta::core {

// The cutoff (yyyymmdd) that the three boxes of the delete dialog make, or nothing when they
// do not make a date: each box whole digits, a four-digit year, a day that the month has.
// Month and day may be typed without their leading zero.
std::optional<int32_t> CutoffFromBoxes(const QString& year, const QString& month,
                                       const QString& day);

// Deletes the race summaries, race cards, runners and pool-odds rows dated on or before the
// cutoff. Each file's deletes are one transaction, committed only once all six deletes have
// run, so a failing delete leaves every row where it was. The three commits are three steps,
// not one: should the second or third commit fail, the files before it stay committed (a
// later run deletes what is left). Throws ta::db::Error.
void DeleteRacesUpTo(int32_t cutoff);

// The bulk delete after its dialog: the wait window, the deletes, the compaction, then
// `finished` (the main window enables itself there, on every way out) and
// "削除が完了しました". A failure is shown with its message instead; the databases are open
// again on return either way. True when the rows were deleted.
bool RunBulkDelete(int32_t cutoff, ui::Messages& messages,
                   const std::function<void()>& finished = {});

// Asks, then empties 付加タイム. True when it was emptied.
bool DeleteAddedTimes(ui::Messages& messages);

}  // namespace ta::core
