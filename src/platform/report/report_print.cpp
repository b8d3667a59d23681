/*
 * Sends laid-out pages to a printer and turns to a PDF when there is none, when it cannot be
 * opened or when it ends in an error. PrintPages chooses between the two, and ToPdf takes over
 * with the reason printing failed, which stays in the outcome whether or not the PDF is written.
 * Pages are measured in twips, so they are scaled by the device's resolution as they are drawn.
 */
#include "platform/report/report_print.h"

#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include "platform/report/report_render.h"

namespace ta::report {

namespace {

// Control characters and those reserved in file names become underscores and leading dots go, so
// "../a" turns into "_a" and cannot climb out of the folder.
QString SafeStem(const QString& name) {
    QString stem;
    for (const QChar c : name)
        stem += (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c)) ? QChar('_') : c;
    stem = stem.trimmed();
    while (stem.startsWith(QLatin1Char('.'))) stem.remove(0, 1);
    return stem.isEmpty() ? QStringLiteral("report") : stem;
}

PrintOutcome ToPdf(const std::vector<Page>& pages, const PrintRequest& request, QString why) {
    // The kind starts as Failed, so the early returns only join the PDF's problem to the reason
    // printing failed.
    PrintOutcome out;
    if (request.fallbackFolder.isEmpty() || !QDir().mkpath(request.fallbackFolder)) {
        out.reason = QStringLiteral("%1。PDFファイルの保存先フォルダ%2を作成できませんでした")
                         .arg(why, request.fallbackFolder);
        return out;
    }
    const QString path =
        FallbackPdfPath(request.fallbackFolder, request.documentName, QDateTime::currentDateTime());
    const WriteResult written = WritePdf(pages, path, request.documentName);
    if (!written.ok) {
        out.reason = QStringLiteral("%1。PDFファイル%2に書き込めませんでした（%3）")
                         .arg(why, path, written.error);
        return out;
    }
    out.kind = PrintOutcome::Kind::SavedAsPdf;
    out.pdfPath = path;
    out.reason = std::move(why);
    return out;
}

}  // namespace

QSizeF DefaultPaperTwips(const QPrinterInfo& printer) {
    if (printer.isNull()) return QSizeF(11906, 16838);
    const QPageLayout layout(printer.defaultPageSize(), QPageLayout::Portrait, QMarginsF());
    // A point is 20 twips: 595 points give 11900.
    return layout.fullRect(QPageLayout::Point).size() * 20.0;
}

QString FallbackPdfPath(const QString& folder, const QString& documentName, const QDateTime& when) {
    const QDir dir(folder);
    const QString base = SafeStem(documentName) + QLatin1Char('_') +
                         when.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    // A second PDF of that name within the same second gets _2, the next _3, until a free name
    // turns up.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral("_%1.pdf").arg(n));
    return path;
}

PrintOutcome PrintPages(const std::vector<Page>& pages, const PrintRequest& request,
                        const QPrinterInfo& printer) {
    if (pages.empty()) {
        PrintOutcome out;
        out.kind = PrintOutcome::Kind::NothingToPrint;
        out.reason = QStringLiteral("印刷するページがありません");
        return out;
    }
    if (printer.isNull())
        return ToPdf(pages, request, QStringLiteral("プリンタが設定されていません"));

    QPrinter device(printer, QPrinter::HighResolution);
    device.setDocName(request.documentName);
    // Puts the origin at the paper's corner, where DrawPage expects it, not at the printable
    // area's.
    device.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&device))
        return ToPdf(pages, request,
                     QStringLiteral("プリンタ%1を開けませんでした").arg(printer.printerName()));
    // 1440 twips make an inch: at 600 dpi a twip is about 0.417 device units.
    const double scale = device.resolution() / 1440.0;
    for (size_t i = 0; i < pages.size(); ++i) {
        // begin() has already opened the first page.
        if (i > 0) device.newPage();
        DrawPage(painter, pages[i], scale);
    }
    // Ends the job, so that the state read next covers all of it.
    painter.end();
    if (device.printerState() == QPrinter::Error || device.printerState() == QPrinter::Aborted)
        return ToPdf(
            pages, request,
            QStringLiteral("プリンタ%1が印刷を受け付けませんでした").arg(printer.printerName()));
    PrintOutcome out;
    out.kind = PrintOutcome::Kind::Printed;
    out.printerName = printer.printerName();
    return out;
}

}  // namespace ta::report
