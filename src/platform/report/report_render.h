#pragma once
// Drawing laid-out pages on any paint device: a printer, a PDF file or the preview.

#include <QString>
#include <vector>

#include "platform/report/report_pages.h"

class QPainter;
class QPagedPaintDevice;

namespace ta::report {

// Draws `page` with its paper's top-left corner at the painter's origin, `devicePerTwip`
// device units to a twip.
void DrawPage(QPainter& painter, const Page& page, double devicePerTwip);

struct WriteResult {
    bool ok = false;
    QString error;
};

// Writes the pages into a PDF file, each page on paper of its own size; no pages gives
// one blank page, since a PDF holds at least one.
WriteResult WritePdf(const std::vector<Page>& pages, const QString& path, const QString& title);

}  // namespace ta::report
