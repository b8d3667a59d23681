#pragma once
// What any PDF of a report's pages costs: every text drawn once at its place and every rule
// drawn, no wrapping, no clipping, one font, and the file written whole as every file the
// user asks for is (beside its place, flushed to the disk, renamed). Needs a QGuiApplication.

#include "platform/files/whole_file.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_pages.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <variant>
#include <vector>

namespace ta::bench {

inline void BarePdfWrite(const std::vector<report::Page>& pages, const QString& path) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        const double scale = writer.resolution() / 1440.0;
        painter.scale(scale, scale);
        painter.setFont(report::MakeFont(
            report::FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 8.25, false}, 165));
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) writer.newPage();
            for (const report::PageItem& item : pages[i].items) {
                if (const auto* t = std::get_if<report::TextItem>(&item))
                    painter.drawText(t->twips.bottomLeft(), t->text());
                else if (const auto* l = std::get_if<report::LineItem>(&item))
                    painter.drawLine(l->twips);
            }
        }
    }
    files::WriteWholeFile(path, buffer.data(), files::Placing::Replace);
}

}  // namespace ta::bench
