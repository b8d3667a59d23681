/*
 * Paginates a report feed and sends the pages to a preview window or a printer. Two pieces of
 * process-wide state go together: a slot per report pointing at its open preview, and the loaded
 * flag from SheetReportLoaded. Showing a report first closes its earlier preview, then fills the
 * slot and sets the flag; printing a card race sets the flag with no window behind it. Closing
 * therefore has to reset both.
 */
#include "output/print/windows/sheet_previews.h"

#include "core/state/state.h"
#include "platform/report/paginator.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_preview.h"
#include "platform/ui/child_measure.h"
#include "platform/ui/messages.h"
#include "platform/ui/placement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <array>

namespace ta::output {

namespace {

std::array<QPointer<report::ReportPreview>, 5>& previews() {
    // A QPointer turns null when its widget is destroyed, so a slot doesn't dangle after a preview
    // is deleted elsewhere.
    static std::array<QPointer<report::ReportPreview>, 5> shown;
    return shown;
}

QPointer<report::ReportPreview>& previewOf(SheetReport report) {
    // The enumerator's value is the index, so a sixth SheetReport would need a larger array.
    return previews()[static_cast<size_t>(report)];
}

void closeReport(SheetReport report) {
    // Held in a local pointer because the closed() handler may clear the slot while close() is
    // still running.
    if (report::ReportPreview* preview = previewOf(report)) {
        preview->close();  // its closed() clears the flag
        previewOf(report).clear();
    }
    // A report printed without a preview is loaded only in name.
    SheetReportLoaded(report) = 0;
}

// Where a print went when it did not reach a printer; false when it failed.
bool TellPrintOutcome(const report::PrintOutcome& outcome, ui::Messages& messages) {
    // True means the run counts as done, including a PDF in place of paper or an empty print;
    // PrintCardRace sets the loaded flag on that answer.
    switch (outcome.kind) {
        case report::PrintOutcome::Kind::Printed:
        case report::PrintOutcome::Kind::NothingToPrint:
            return true;
        case report::PrintOutcome::Kind::SavedAsPdf:
            messages.info(QStringLiteral("プリンタがないため、PDFファイルに保存しました\n%1")
                              .arg(outcome.pdfPath));
            return true;
        case report::PrintOutcome::Kind::Failed:
            messages.info(QStringLiteral("印刷できませんでした\n%1").arg(outcome.reason));
            return false;
    }
    return false;
}

}  // namespace

std::vector<report::Page> SheetPages(SheetReport report, const report::ReportFeed& feed) {
    // A copy, so the paper size set next does not alter the shared layout SheetLayout returns.
    report::ReportLayout layout = SheetLayout(report);
    layout.page.paperTwips = report::DefaultPaperTwips();
    static const report::FontMeasure measure;
    return report::Paginate(layout, feed, measure);
}

void CloseSheetReports(std::initializer_list<SheetReport> reports) {
    // Either sign is enough: after a direct print the flag is set while the slot is empty.
    for (SheetReport r : reports)
        if (SheetReportLoaded(r) != 0 || previewOf(r)) closeReport(r);
}

void CloseAllSheetReports() {
    CloseSheetReports({SheetReport::YOSOUSI10, SheetReport::YOSOUSI1, SheetReport::YOSOUSI2,
                       SheetReport::YOSOUSI5, SheetReport::YOSOUSI4});
}

report::ReportPreview* ShowSheetReport(SheetReport report, const report::ReportFeed& feed,
                                       QWidget* owner, ui::Messages& messages) {
    // Comes before the new preview is made, as the slot holds one pointer and would lose track of
    // the old window.
    CloseSheetReports({report});
    const QString name = SheetReportName(report);
    auto* preview = new report::ReportPreview(SheetPages(report, feed), {name, core::OutputFolder},
                                              name, owner ? owner->window() : nullptr);
    // The captured pointer is compared and not dereferenced. The test keeps a closing older window
    // from clearing a slot that already holds a newer one.
    QObject::connect(preview, &report::ReportPreview::closed, [report, preview] {
        if (previewOf(report) == preview) previewOf(report).clear();
        SheetReportLoaded(report) = 0;
    });
    // messages is captured by reference, so it must outlive the preview.
    QObject::connect(
        preview, &report::ReportPreview::printed, preview,
        [&messages](const report::PrintOutcome& out) { TellPrintOutcome(out, messages); });
    // With no primary screen the placement starts from 0, 0.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QPoint corner = screen ? screen->availableGeometry().topLeft() : QPoint();
    preview->placeAt({corner.x(), corner.y() + ui::Px(*preview, 1401)});
    preview->show();
    ui::BringToFront(*preview);
    previewOf(report) = preview;
    SheetReportLoaded(report) = 1;
    return preview;
}

report::ReportPreview* ShownSheetReport(SheetReport report) {
    // Null when the report has no open preview, even if its flag is set by a direct print.
    return previewOf(report);
}

report::PrintOutcome PrintCardRace(int32_t raceDate, int venueCode, int raceNo,
                                   const CardPrintSettings& settings, ui::Messages& messages,
                                   const QPrinterInfo& printer) {
    report::PrintOutcome outcome;
    PrintRunResult built;
    {
        // The inner block ends the busy cursor before the refusal message or the printing below.
        ui::BusyCursor busy(messages);
        // YOSOUSI10 is not in this list, so its preview stays open during a card print.
        CloseSheetReports({SheetReport::YOSOUSI1, SheetReport::YOSOUSI2, SheetReport::YOSOUSI5,
                           SheetReport::YOSOUSI4});
        built = BuildCardSheet(raceDate, venueCode, raceNo, settings, messages);
    }
    // With neither a refusal nor a report the function returns silently, with an empty reason.
    if (built.refusal || !built.report) {
        outcome.reason = built.refusal ? built.refusal->message : QString();
        if (built.refusal) messages.info(built.refusal->message);
        return outcome;
    }
    const QString name = SheetReportName(*built.report);
    outcome = report::PrintPages(SheetPages(*built.report, built.feed), {name, core::OutputFolder},
                                 printer);
    if (!TellPrintOutcome(outcome, messages)) return outcome;
    // No preview will clear this flag; it stays 1 until a later CloseSheetReports covers the
    // report.
    SheetReportLoaded(*built.report) = 1;
    return outcome;
}

}  // namespace ta::output
