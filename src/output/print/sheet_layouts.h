#pragma once
// The five prediction-sheet layouts as data for the report engine, and the print formats
// that choose them.

#include "platform/report/report_feed.h"
#include "platform/report/report_layout.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace ta::db {
class Database;
}

namespace ta::output {

enum class SheetReport { YOSOUSI2, YOSOUSI1, YOSOUSI10, YOSOUSI5, YOSOUSI4 };

// What a print format prints with: the report, the past runs the builder fills.
struct SheetFormat {
    SheetReport report;
    int pastRunCount;
};

// "標準型", "簡易型", "簡易SYS", "指数型（標）" or "指数型（簡）"; nothing for any other text.
std::optional<SheetFormat> SheetFormatOf(const QString& printFormat);

// The report's name as the system spells it ("YOSOUSI2" …), also its preview's objectName.
QString SheetReportName(SheetReport report);

// The layout of the report; its page is A4 portrait (the caller may set the printer's paper).
const report::ReportLayout& SheetLayout(SheetReport report);

// The rows of the print database as the layouts read them: every 予想紙 row in the order the
// print run added it, with its 出走馬 rows (same 日付, 場名, レースNO) by horse number.
report::ReportFeed LoadSheetFeed(db::Database& printDb);

// The loaded flag of the report (StandardReportLoaded …).
uint8_t& SheetReportLoaded(SheetReport report);

}  // namespace ta::output
