// The five sheets printed on a generated month and read back from their PDF with
// pdftotext -bbox: every field whose whole text the print database holds stands on its lines,
// one paragraph a line, inside its box (none cut, none wrapped over the field below).
#include "output/print/print_run.h"

#include "gui_app.h"
#include "season_run.h"

#include "core/context/context.h"
#include "core/lookup/name_lookups.h"
#include "core/state/state.h"
#include "platform/db/database.h"
#include "platform/report/paginator.h"
#include "platform/report/report_fonts.h"
#include "platform/report/report_render.h"
#include "platform/ui/scripted_messages.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

namespace ta::output {
namespace {

// A word of a PDF as pdftotext -bbox reads it, in points from the page's top-left corner.
struct PrintedWord {
    // Matches the position in the paginated page list, so words and runner bands can be compared
    // directly.
    int page = 0;  // from 0
    QRectF pt;
    QString text;
};

// Runs pdftotext with its output on stdout and scans that for page and word tags in document
// order. A word's page is thus the number of page tags seen before it.
std::vector<PrintedWord> ReadWords(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A program that does not start or runs past 60 seconds gives an empty list, which the caller
    // then sees as fields with no printed lines.
    if (!p.waitForFinished(60000)) return {};
    static const QRegularExpression kTag(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PrintedWord> words;
    // Starts below zero because each page tag raises it before that page's words follow.
    int page = -1;
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = kTag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        // The ampersand is decoded last. Decoded first, a literal "&lt;" in the text, escaped as
        // "&amp;lt;", would wrongly end up as "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        const QPointF a(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF b(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.push_back({page, QRectF(a, b), text});
    }
    return words;
}

// Blanks are dropped on both sides of the comparison because pdftotext splits text into words at
// them, so their number cannot be read back. The ideographic space is used for alignment in the
// sheets and goes as well.
QString WithoutBlanks(QString text) {
    return text.remove(u' ').remove(u'\u3000');
}

// The lines a field's text is meant to print on, as pdftotext reads them (without blanks).
QStringList Paragraphs(const QString& text) {
    // Paragraphs holding nothing but blanks are left out below, as they leave no word in the PDF
    // to compare with.
    static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\n|\r"));
    QStringList out;
    for (const QString& para : text.split(kLineEnd))
        if (const QString w = WithoutBlanks(para); !w.isEmpty()) out << w;
    return out;
}

struct PrintedLines {
    QStringList lines;
    bool inside = true;  // every word within the box's left and right edges
};

// The words whose middle lies in the box, line by line from the top.
PrintedLines LinesInBox(const std::vector<PrintedWord>& words, int page, const QRectF& box) {
    // Selecting by the middle of a word keeps one that sticks out at the side, so it can be
    // reported as past the box. Text wrapped to below the box has its middle outside and shows up
    // as a missing line instead.
    std::vector<const PrintedWord*> in;
    for (const PrintedWord& w : words)
        if (w.page == page && box.contains(w.pt.center())) in.push_back(&w);
    std::sort(in.begin(), in.end(),
              [](const PrintedWord* a, const PrintedWord* b) { return a->pt.top() < b->pt.top(); });
    PrintedLines out;
    std::vector<std::vector<const PrintedWord*>> lines;
    for (const PrintedWord* w : in) {
        // The distance is taken from the first word of the line, not the last, so small offsets
        // cannot add up: tops of 100, 101.2 and 102 points put the third word on a new line.
        if (lines.empty() || w->pt.top() - lines.back().front()->pt.top() > 1.5)
            lines.emplace_back();
        lines.back().push_back(w);
        constexpr double kTolerance = 0.5;
        // Half a point of slack absorbs rounding in the reported coordinates. Only the side edges
        // are tested, since the height is covered by the lines that are found.
        if (w->pt.left() < box.left() - kTolerance || w->pt.right() > box.right() + kTolerance)
            out.inside = false;
    }
    // The sort by top leaves words of one line in no dependable order, so they are put left to
    // right before joining.
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(), [](const PrintedWord* a, const PrintedWord* b) {
            return a->pt.left() < b->pt.left();
        });
        QString text;
        for (const PrintedWord* w : line) text += w->text;
        if (const QString t = WithoutBlanks(text); !t.isEmpty()) out.lines << t;
    }
    return out;
}

const report::ReportItem& DetailField(const report::ReportLayout& layout, const QString& column) {
    for (const report::ReportItem& it : layout.detail->items)
        if (it.kind == report::ItemKind::Field && it.text == column) return it;
    // Records a failure but still has to return a reference, so the first item stands in. The
    // result points into the layout passed in, which must outlive it.
    ADD_FAILURE() << "no field " << column.toStdString();
    return layout.detail->items.front();
}

// Where each runner's line starts: the horse number, printed for every runner, marks it.
struct BandAt {
    // Counted from 0, like the page of a printed word.
    int page = 0;
    double top = 0;  // twips on the paper
};

// The layout printing only `column` and the horse number in its runner lines, every band as
// tall as designed: the same pages, without neighbours whose words pdftotext would join to the
// field's.
report::ReportLayout FieldAlone(const report::ReportLayout& layout, const QString& column) {
    // Works on a copy, so the layout can be reused for the next column. Only items are removed:
    // the sections stay with their heights, which keeps the page breaks where they were.
    report::ReportLayout alone = layout;
    for (auto* section : {&alone.reportHeader, &alone.pageHeader, &alone.groupHeader,
                          &alone.groupFooter, &alone.pageFooter, &alone.reportFooter})
        if (*section) (*section)->items.clear();
    // The horse number is kept beside the wanted column because RunnerBands locates the runner
    // lines by it.
    std::erase_if(alone.detail->items, [&](const report::ReportItem& it) {
        return it.kind != report::ItemKind::Field ||
               (it.text != column && it.text != QStringLiteral("馬番"));
    });
    return alone;
}

std::vector<BandAt> RunnerBands(const std::vector<report::Page>& pages,
                                const report::ReportLayout& layout) {
    const report::ReportItem& number = DetailField(layout, QStringLiteral("馬番"));
    // Shifted by the left margin only, so its left edge is a position on the paper while its top
    // is still relative to the band.
    const QRectF box = number.twips.translated(layout.page.marginsTwips.left(), 0);
    std::vector<BandAt> bands;
    for (size_t p = 0; p < pages.size(); ++p) {
        std::vector<double> tops;
        for (const auto& item : pages[p].items)
            if (const auto* t = std::get_if<report::TextItem>(&item);
                t && qAbs(t->twips.left() - box.left()) < 0.01 &&
                qAbs(t->twips.width() - box.width()) < 0.01 &&
                qAbs(t->twips.height() - box.height()) < 0.01)
                tops.push_back(t->twips.top() - box.top());
        // Sorted within each page, so the list runs in reading order and can be paired by index
        // with the runners of the feed.
        std::sort(tops.begin(), tops.end());
        for (double top : tops) bands.push_back({static_cast<int>(p), top});
    }
    return bands;
}

class PrintFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Comes first, as measuring and drawing text with Qt fonts needs a GUI application.
        report::test::EnsureGuiApplication();
        // Two months: horses run every few weeks, so the runners of the last day have two past
        // runs (詳細2) and their races are ranked.
        s_season = std::make_unique<season_run::ImportedSeason>(60, 5);
        core::OutputFolder = s_season->filePath(QStringLiteral("data/Out"));
        // The last day is the one with the most history behind it. The query needs the imported
        // season to be in place.
        s_day =
            core::RaceDb->scalar(QStringLiteral("SELECT MAX(\"日付\") FROM \"出馬表\"")).toInt();
    }
    // Releases the season at the end of the suite rather than leaving it to the destruction of
    // static objects at program exit.
    static void TearDownTestSuite() { s_season.reset(); }

    static PrintRunResult Print(const QString& format) {
        PrintRunInput in;
        // The date is a yyyymmdd number taken apart by division: 20240407 gives 2024, 4 and 7,
        // without leading zeros.
        in.selection.nen = QString::number(s_day / 10000);
        in.selection.tuki = QString::number(s_day / 100 % 100);
        in.selection.hi = QString::number(s_day % 100);
        in.selection.recommendedOnly = false;
        in.firstStartShare = QStringLiteral("100");
        in.byVenueAndRace = true;
        in.sheet.allPoints = 1;
        in.sheet.printFormat = format;
        in.sheet.buyingChoice = QStringLiteral("全て出力");
        in.sheet.indexChoice = QStringLiteral("総合指数");
        in.sheet.indexSource = QStringLiteral("TFM指数");
        return RunPrint(
            in, [](const QString& n) { return core::VenueCodeFromName(n).toInt(); }, s_messages);
    }

    // Shared by the whole suite because the import is needed once, not for each test.
    static inline std::unique_ptr<season_run::ImportedSeason> s_season;
    static inline int32_t s_day = 0;
    static inline ui::ScriptedMessages s_messages;
};

TEST_F(PrintFit, FieldsPrintWholeOnTheirLinesInTheirBoxes) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed; scripts/setup.sh installs it";
    struct Case {
        const char* format;
        SheetReport report;
        std::vector<const char*> columns;
    };
    // Pairs each print format with the report whose layout it uses and the columns to check there.
    // The simple formats are checked on fewer columns; a column named here must exist in that
    // layout, or DetailField reports a failure.
    const Case cases[] = {
        {"標準型",
         SheetReport::YOSOUSI2,
         {"印", "指数", "単勝率", "連帯率", "複勝率", "基準オッズ", "詳細1", "詳細2"}},
        {"簡易型", SheetReport::YOSOUSI1, {"印", "指数", "詳細1", "詳細2"}},
        {"簡易SYS", SheetReport::YOSOUSI10, {"印", "基準オッズ", "詳細1", "詳細2"}},
        {"指数型（標）",
         SheetReport::YOSOUSI5,
         {"印", "指数", "単勝率", "連帯率", "複勝率", "基準オッズ", "詳細1", "詳細2"}},
        {"指数型（簡）", SheetReport::YOSOUSI4, {"印", "指数", "詳細1", "詳細2"}}};
    const report::FontMeasure measure;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const PrintRunResult run = Print(QString::fromUtf8(c.format));
        // Without a feed there is nothing to compare, so a refused run ends the test at once.
        ASSERT_FALSE(run.refusal);
        const report::ReportLayout& layout = SheetLayout(c.report);
        // Holds pointers into the feed of this run, in group and child order. They stay valid
        // because the feed is not changed while they are used.
        std::vector<const report::Row*> runners;
        for (const auto& g : run.feed)
            for (const auto& child : g.children) runners.push_back(&child);

        for (const char* column : c.columns) {
            SCOPED_TRACE(column);
            // Each column gets its own pagination and PDF, so a word found in the box can only
            // come from that field or the horse number.
            const report::ReportLayout alone = FieldAlone(layout, QString::fromUtf8(column));
            const auto pages = report::Paginate(alone, run.feed, measure);
            // The same file is overwritten for each column, so it has to be read before the next
            // one is written.
            const QString pdf = s_season->filePath(QStringLiteral("sheet.pdf"));
            ASSERT_TRUE(report::WritePdf(pages, pdf, SheetReportName(c.report)).ok);
            const std::vector<PrintedWord> words = ReadWords(pdf);
            const std::vector<BandAt> bands = RunnerBands(pages, alone);
            // The loop below pairs runner and band by index. A differing count would compare a
            // runner with another one's line or read past the end.
            ASSERT_EQ(bands.size(), runners.size());

            const report::ReportItem& item = DetailField(alone, QString::fromUtf8(column));
            int checked = 0, wrong = 0;
            QStringList examples;
            for (size_t r = 0; r < runners.size(); ++r) {
                const QStringList expected =
                    Paragraphs(report::FieldText(runners[r]->value(item.text)));
                // An empty field prints nothing to look for, so it does not count as checked.
                if (expected.isEmpty()) continue;
                const QRectF box =
                    item.twips.translated(alone.page.marginsTwips.left(), bands[r].top);
                // PDF words are in points and the layout is in twips, 20 to a point: 1440 twips
                // become 72 points.
                const QRectF boxPt(box.topLeft() / 20.0, box.size() / 20.0);
                const PrintedLines got = LinesInBox(words, bands[r].page, boxPt);
                ++checked;
                // Both the lines, in order, and the side edges must be right; text that is
                // complete but sticks out still counts as wrong.
                if (got.lines == expected && got.inside) continue;
                ++wrong;
                // Three examples are enough to see the pattern without flooding the failure
                // message, which still gives the full count.
                if (examples.size() < 3)
                    examples << QStringLiteral("「%1」 printed as 「%2」%3")
                                    .arg(expected.join(u'|'), got.lines.join(u'|'),
                                         got.inside ? QString() : QStringLiteral(" past the box"));
            }
            // Keeps a column that is empty for every runner from passing without a single
            // comparison.
            EXPECT_GT(checked, 0);
            EXPECT_EQ(wrong, 0) << wrong << " of " << checked << ": "
                                << examples.join(QStringLiteral("; ")).toStdString();
        }
    }
}

}  // namespace
}  // namespace ta::output
