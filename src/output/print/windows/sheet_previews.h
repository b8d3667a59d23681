#pragma once
// The prediction-sheet reports on screen: at most one preview per layout, each clearing its
// loaded flag when it closes. The output screen and the race card's print share them.

#include "output/print/print_run.h"
#include "output/print/sheet_layouts.h"
#include "platform/report/report_pages.h"
#include "platform/report/report_print.h"

#include <initializer_list>
#include <vector>

class QWidget;

namespace ta::report {
class ReportPreview;
}
namespace ta::ui {
class Messages;
}

namespace ta::output {

// The pages of the report over the rows, on the default printer's paper.
std::vector<report::Page> SheetPages(SheetReport report, const report::ReportFeed& feed);

// Closes the reports of `reports` that are shown, in that order (their flags go to 0).
void CloseSheetReports(std::initializer_list<SheetReport> reports);
// Every report in the output screen's order of closing.
void CloseAllSheetReports();

// Shows the report over the rows as a modeless preview owned by `owner`'s window, at the
// left edge of the screen 1401 twips from its top, and sets its loaded flag. Its 印刷 tells
// through `messages` where the pages went when no printer took them.
report::ReportPreview* ShowSheetReport(SheetReport report, const report::ReportFeed& feed,
                                       QWidget* owner, ui::Messages& messages);
// The preview of the report while it is shown, else null.
report::ReportPreview* ShownSheetReport(SheetReport report);

// The race card's 印刷: the card's own race in the layout of its view, printed without a
// dialog on the default printer (or into a PDF in the output folder without one). Closes the
// four layouts the card uses first; a failure is shown and nothing prints.
report::PrintOutcome PrintCardRace(int32_t raceDate, int venueCode, int raceNo,
                                   const CardPrintSettings& settings, ui::Messages& messages,
                                   const QPrinterInfo& printer = QPrinterInfo::defaultPrinter());

}  // namespace ta::output
