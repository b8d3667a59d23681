// The first page of each prediction-sheet layout in its preview, printed from the generated
// month's newest day.
#include "gallery.h"

#include "core/context/context.h"
#include "core/lookup/name_lookups.h"
#include "output/print/print_run.h"
#include "output/print/windows/sheet_previews.h"
#include "platform/report/report_preview.h"

namespace {

using namespace ta;

// Looks the layout up at once, while the registration list is being built, so the format text must
// be one SheetFormatOf knows. The database and the print run wait inside the lambda until the
// picture is asked for.
gallery::GalleryScreen sheet(const char* format) {
    const QString text = QString::fromUtf8(format);
    const output::SheetReport report = output::SheetFormatOf(text)->report;
    return {output::SheetReportName(report), [text, report](ui::Messages& m, QWidget&) -> QWidget* {
                const int32_t day =
                    core::RaceDb->scalar(QStringLiteral("SELECT MAX(\"日付\") FROM \"出馬表\""))
                        .toInt();
                output::PrintRunInput in;
                // The day is one number, year first: 20240127 gives year 2024, month 20240127 /
                // 100 % 100 = 1 and day 27, passed as texts without leading zeros.
                in.selection.nen = QString::number(day / 10000);
                in.selection.tuki = QString::number(day / 100 % 100);
                in.selection.hi = QString::number(day % 100);
                in.selection.recommendedOnly = false;
                in.firstStartShare = QStringLiteral("100");
                in.byVenueAndRace = true;
                in.sheet.allPoints = 1;
                in.sheet.printFormat = text;
                in.sheet.buyingChoice = QStringLiteral("全て出力");
                in.sheet.indexChoice = QStringLiteral("総合指数");
                in.sheet.indexSource = QStringLiteral("TFM指数");
                // The run gets venue codes through this callback, turning each venue name it
                // passes into an integer code.
                const output::PrintRunResult run = output::RunPrint(
                    in, [](const QString& n) { return core::VenueCodeFromName(n).toInt(); }, m);
                // A refused run, or one that made no report, yields a null widget instead of an
                // empty preview.
                if (run.refusal || !run.report) return nullptr;
                auto* preview = new report::ReportPreview(output::SheetPages(report, run.feed), {},
                                                          output::SheetReportName(report), nullptr);
                // The preview is built without a parent, so closing it is what frees it.
                preview->setAttribute(Qt::WA_DeleteOnClose);
                preview->resize(1100, 1400);
                return preview;
            }};
}

const gallery::GalleryRegistration kPrintScreens{{
    sheet("標準型"),
    sheet("簡易型"),
    sheet("簡易SYS"),
    sheet("指数型（標）"),
    sheet("指数型（簡）"),
}};

}  // namespace
