#pragma once
// The print run of the prediction sheets: the print database made ready (compacted once per
// run of the program, emptied), the races chosen, the builder called per race, and the rows
// the chosen layout prints. The window shows what it returns.

#include "output/print/race_selection.h"
#include "output/print/sheet_builder.h"
#include "output/print/sheet_layouts.h"
#include "platform/report/report_feed.h"

#include <QString>
#include <memory>
#include <optional>

namespace ta::db {
class Database;
}
namespace ta::ui {
class Messages;
}

namespace ta::output {

// Compacts qyy.mdb through `tempName` when this run of the program has not yet done it, then
// opens it read-write and empties both print tables. PrintDatabaseCompacted is set only once
// the compaction succeeded; a failed one leaves qyy.mdb as it was. Throws db::Error.
std::unique_ptr<db::Database> PreparePrintDatabase(const QString& tempName);

// What the print command reads of the screen besides the race selection.
struct PrintRunInput {
    SelectionEntries selection;
    QString firstStartShare = QStringLiteral("20");  // TAISYOU as typed, checked already
    bool byVenueAndRace = false;                     // S_JYOU; otherwise by start time
    SheetArguments sheet;  // the arguments but the race key and the past-run count
};

struct PrintRunResult {
    std::optional<Refusal> refusal;  // shown by the caller; no report then
    std::optional<SheetReport> report;
    report::ReportFeed feed;  // the rows the report prints
    int races = 0;            // races built
};

// Runs the print from the emptying of the print tables to the rows of the report.
PrintRunResult RunPrint(const PrintRunInput& input, const VenueCodeLookup& venueCode,
                        ui::Messages& messages);

// The race card's view when it prints its own race.
struct CardPrintSettings {
    bool detailed = true;  // the card shows its detailed view (BOTAN reads "簡易")
    int tab = 0;           // the selected tab; 5 is 指数
};

// The print format the race card prints with.
QString CardPrintFormat(const CardPrintSettings& settings);

// Builds the one race of the card into the print database (compacted through "yyy1.mdb" on
// the first print of the run) and returns its rows; a refusal when something failed.
PrintRunResult BuildCardSheet(int32_t raceDate, int venueCode, int raceNo,
                              const CardPrintSettings& settings, ui::Messages& messages);

}  // namespace ta::output
