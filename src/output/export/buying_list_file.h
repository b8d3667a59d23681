#pragma once
// 買い目出力 and 買い目出力2: the buying-list files of the selected races, one file per
// prediction kind, each asked for in the save dialog. A block per racecourse and race day
// with its heading, then one line per race built from the race's summary row, for the main
// kinds with the quinella buying pattern and the 本紙 probabilities.

#include "output/export/buying_list_lines.h"
#include "output/export/save_sequence.h"
#include "output/print/output_options.h"
#include "output/print/race_selection.h"

#include <QString>
#include <array>
#include <optional>

namespace ta::db {
class Database;
}
namespace ta::ui {
class Messages;
}

namespace ta::output {

struct BuyingListRequest {
    OutputOptions options;    // the output screen's controls as they stand
    bool zeroPadded = false;  // KEISIKI2 rather than the WARS layout
    SqlCondition selection;   // 日付抽出's condition on 出馬表
    QString version;          // the program's "1.1.1"
};

// One kind's run: the races, the save dialog, the lines and the file. The messages the run
// owes the user are shown through `messages`. Gives the bare file name the dialog gave, which
// the screen remembers for the kind; nothing when the run ended before or in the dialog.
std::optional<QString> WriteBuyingList(BuyingListKind kind, db::Database& raceDb,
                                       const BuyingListRequest& request, SaveQuestions& questions,
                                       ui::Messages& messages);

// The kinds KAIME names ("全て出力する": the four main kinds, then the longshots), one
// after another; a kind that ends early does not stop the next. Gives the remembered names
// after the runs.
std::array<QString, 6> WriteBuyingLists(db::Database& raceDb, const BuyingListRequest& request,
                                        SaveQuestions& questions, ui::Messages& messages);

}  // namespace ta::output
