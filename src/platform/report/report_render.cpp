#include "platform/report/report_render.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/files/whole_file.h"
#include "platform/report/report_fonts.h"

namespace ta::report {

namespace {

// Where the baseline sits in a line one em tall: the ideographic em box of the Japanese
// faces reaches 0.88 em above it.
constexpr double kBaselineEm = 0.88;

QPen RulePen(double penTwips) {
    QPen pen(Qt::black);
    pen.setWidthF(penTwips);  // 0: cosmetic, the thinnest line the device draws
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void DrawText(QPainter& painter, const TextItem& t) {
    const int em = qRound(t.font.points * 20.0);
    const QFont font = MakeFont(t.font, em);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const bool clip = t.overflows();
    if (clip) painter.setClipRect(t.twips);
    const QFontMetricsF fm(font);
    for (int i = 0; i < t.lines.size(); ++i) {
        const QString& line = t.lines[i];
        const double scale = t.scaleOf(i);
        double x = t.twips.left();
        if (t.align & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double spare = t.twips.width() - fm.horizontalAdvance(line) * scale;
            x += (t.align & Qt::AlignRight) ? spare : spare / 2;
        }
        const QPointF baseline(x, t.twips.top() + i * t.lineTwips + kBaselineEm * em);
        if (scale == 1.0) {
            painter.drawText(baseline, line);
            continue;
        }
        // A line narrowed to its box: the face stretched across, its height kept.
        painter.save();
        painter.translate(baseline);
        painter.scale(scale, 1.0);
        painter.drawText(QPointF(0, 0), line);
        painter.restore();
    }
    if (clip) painter.setClipping(false);
}

QPageSize PaperOf(const Page& page) {
    return QPageSize(page.twips / 20.0, QPageSize::Point, QString(), QPageSize::FuzzyMatch);
}

}  // namespace

void DrawPage(QPainter& painter, const Page& page, double devicePerTwip) {
    painter.save();
    painter.scale(devicePerTwip, devicePerTwip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const PageItem& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            DrawText(painter, *t);
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            painter.setPen(RulePen(l->penTwips));
            painter.drawLine(l->twips);
        } else {
            const auto& b = std::get<BoxItem>(item);
            painter.setPen(RulePen(b.penTwips));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(b.twips);
        }
    }
    painter.restore();
}

WriteResult WritePdf(const std::vector<Page>& pages, const QString& path, const QString& title) {
    // Drawn in memory first: the PDF writer does not tell when the disk took less than it
    // wrote, and a cut PDF opens in no reader.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QGuiApplication::applicationName());
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        if (!pages.empty()) writer.setPageSize(PaperOf(pages.front()));
        QPainter painter;
        if (!painter.begin(&writer)) return {false, QStringLiteral("PDFを作成できませんでした")};
        const double scale = writer.resolution() / 1440.0;
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageSize(PaperOf(pages[i]));
                writer.newPage();
            }
            DrawPage(painter, pages[i], scale);
        }
        if (!painter.end()) return {false, QStringLiteral("PDFを作成できませんでした")};
    }
    if (const auto reason = files::WriteWholeFile(path, buffer.data(), files::Placing::Replace))
        return {false, *reason};
    return {true, {}};
}

}  // namespace ta::report
