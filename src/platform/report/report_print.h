#pragma once
// Printing laid-out pages on the default printer without a dialog, or, where there is no
// printer, into a PDF file in a folder the caller names.

#include <QDateTime>
#include <QPrinterInfo>
#include <QSizeF>
#include <QString>
#include <vector>

#include "platform/report/report_pages.h"

namespace ta::report {

struct PrintRequest {
    QString documentName;    // the print job's name and the stem of a fallback PDF
    QString fallbackFolder;  // where the PDF goes when nothing can be printed
};

struct PrintOutcome {
    enum class Kind { Printed, SavedAsPdf, NothingToPrint, Failed };
    Kind kind = Kind::Failed;
    QString printerName;  // Printed
    QString pdfPath;      // SavedAsPdf
    QString reason;       // why it is not Printed
};

// The paper of the printer's default page setup, in twips; A4 portrait without a printer.
QSizeF DefaultPaperTwips(const QPrinterInfo& printer = QPrinterInfo::defaultPrinter());

// A file in `folder` for a PDF named after `documentName`, never outside the folder
// whatever the name holds, and never over an existing file.
QString FallbackPdfPath(const QString& folder, const QString& documentName, const QDateTime& when);

// Prints on `printer`; without one, or when it cannot be opened, writes the PDF instead.
// The outcome tells which happened: Printed is only reported when the job went out.
PrintOutcome PrintPages(const std::vector<Page>& pages, const PrintRequest& request,
                        const QPrinterInfo& printer = QPrinterInfo::defaultPrinter());

}  // namespace ta::report
