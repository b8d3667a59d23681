// The five prediction-sheet layouts laid out by the report engine: the fields each prints, items
// at their boxes with their fonts, a page per race where the layout breaks, and long texts cut.
#include "output/print/sheet_layouts.h"

#include "platform/report/paginator.h"

#include <gtest/gtest.h>
#include <QSet>

namespace ta::output {
namespace {

using report::TextItem;

// The layouts that must pass the page-bottom test. A new layout is covered there only once it is
// added here.
const SheetReport kAll[] = {SheetReport::YOSOUSI2, SheetReport::YOSOUSI1, SheetReport::YOSOUSI10,
                            SheetReport::YOSOUSI5, SheetReport::YOSOUSI4};

// The runner fields every layout prints, then those of some.
QSet<QString> fieldsOf(const report::ReportLayout& l) {
    // Gathers the field names from the header, runner and footer bands, skipping a band the layout
    // does not have. Fixed texts are left out, and a field printed twice counts once, so the
    // result tells what is printed but not how often.
    QSet<QString> names;
    for (const auto* s : {&l.groupHeader, &l.detail, &l.groupFooter})
        if (*s)
            for (const report::ReportItem& it : (*s)->items)
                if (it.kind == report::ItemKind::Field) names.insert(it.text);
    return names;
}

// The names are UTF-8 in the source and must be decoded as such to equal the layout's names.
QSet<QString> set(std::initializer_list<const char*> names) {
    QSet<QString> s;
    for (const char* n : names) s.insert(QString::fromUtf8(n));
    return s;
}

// Counts from 1 and includes the end: details(3) is 詳細1, 詳細2 and 詳細3.
QSet<QString> details(int count) {
    QSet<QString> s;
    for (int i = 1; i <= count; ++i) s.insert(QStringLiteral("詳細%1").arg(i));
    return s;
}

TEST(SheetLayouts, EachPrintsTheFieldsOfItsFormat) {
    const QSet<QString> common =
        set({"競走条件", "発走時刻", "枠番", "馬番", "馬名", "騎手名", "印", "指数", "脚質"});
    // Everything in common plus what only the two full layouts, YOSOUSI2 and YOSOUSI5, print as a
    // whole. Some of these fields also appear singly in the smaller layouts.
    const QSet<QString> full =
        common + set({"タイトル1", "買い目", "毛色", "斤量", "調教師名", "単勝率", "連帯率",
                      "複勝率", "基準オッズ", "複勝オッズ", "厩舎指数", "調教指数", "激走指数",
                      "上昇度", "調教矢印コード", "厩舎評価コード", "馬場適正", "距離適正"});
    const QSet<QString> aptitudes = set({"馬場適正", "距離適正"});
    struct Case {
        SheetReport report;
        QSet<QString> fields;
    };
    // The sets must be equal, so an extra field fails as well as a missing one. YOSOUSI10 prints
    // seven past runs although its format asks for ten.
    const Case cases[] = {
        {SheetReport::YOSOUSI2, full + details(3)},
        {SheetReport::YOSOUSI1, common + aptitudes + details(3)},
        {SheetReport::YOSOUSI10,
         common + set({"基準オッズ", "調教指数", "上昇度", "購入金額", "損益分岐点"}) + details(7)},
        {SheetReport::YOSOUSI5, full + details(10)},
        {SheetReport::YOSOUSI4, common + aptitudes + details(10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SheetReportName(c.report).toStdString());
        EXPECT_EQ(fieldsOf(SheetLayout(c.report)), c.fields);
    }
}

// Ties each format name to its report, to the number of past runs it needs and to the report's own
// name. The three must stay in step, because the print run picks its layout by the format name
// alone.
TEST(SheetLayouts, FormatsChooseReportAndPastRuns) {
    struct Case {
        const char* format;
        SheetReport report;
        int pastRuns;
        const char* name;
    };
    const Case cases[] = {{"標準型", SheetReport::YOSOUSI2, 3, "YOSOUSI2"},
                          {"簡易型", SheetReport::YOSOUSI1, 3, "YOSOUSI1"},
                          {"簡易SYS", SheetReport::YOSOUSI10, 10, "YOSOUSI10"},
                          {"指数型（標）", SheetReport::YOSOUSI5, 10, "YOSOUSI5"},
                          {"指数型（簡）", SheetReport::YOSOUSI4, 10, "YOSOUSI4"}};
    for (const Case& c : cases) {
        const auto f = SheetFormatOf(QString::fromUtf8(c.format));
        ASSERT_TRUE(f) << c.format;
        EXPECT_EQ(f->report, c.report);
        EXPECT_EQ(f->pastRunCount, c.pastRuns);
        EXPECT_EQ(SheetReportName(c.report), QString::fromLatin1(c.name));
    }
    // The name must match in full: 標準 is only the start of 標準型 and gives nothing, as does an empty
    // choice.
    EXPECT_FALSE(SheetFormatOf(QStringLiteral("標準")));
    EXPECT_FALSE(SheetFormatOf(QString()));
}

// Races of `runners` runners each, every field filled with a text naming it.
report::ReportFeed Feed(int races, int runners, const QString& buying = QStringLiteral("買い目")) {
    report::ReportFeed feed;
    for (int r = 1; r <= races; ++r) {
        report::FeedGroup g;
        // The race number goes into the texts so that a test can tell which race it found. It is
        // padded to two digits in the time: race 1 starts at 15:01, race 12 at 15:12.
        g.parent = {
            {QStringLiteral("競走条件"), QStringLiteral("第%1競走条件").arg(r)},
            {QStringLiteral("発走時刻"), QStringLiteral("15:%1").arg(r, 2, 10, QChar(u'0'))},
            {QStringLiteral("タイトル1"), QStringLiteral("題")},
            {QStringLiteral("買い目"), buying}};
        // Runner 2 of race 1 is called ウマ1-2. With a count of 0 the loop does not run and the race
        // has no children.
        for (int h = 1; h <= runners; ++h)
            g.children.push_back(
                {{QStringLiteral("馬番"), h},
                 {QStringLiteral("馬名"), QStringLiteral("ウマ%1-%2").arg(r).arg(h)},
                 {QStringLiteral("騎手名"), QStringLiteral("騎")},
                 {QStringLiteral("詳細1"), QStringLiteral("前")}});
        feed.push_back(std::move(g));
    }
    return feed;
}

// The measure is shared by all calls, and the layout goes through the same Paginate that the print
// run's sheets use, so the tests see pages as they would be printed.
std::vector<report::Page> Pages(SheetReport r, const report::ReportFeed& feed) {
    static const report::CellMeasure measure;
    return report::Paginate(SheetLayout(r), feed, measure);
}

// Gives the first text on the page with this beginning, or null. Only the beginning is compared,
// so ウマ1-1 would also match ウマ1-10 if that came first. The pointer leads into the page and is
// valid only as long as the page is.
const TextItem* FindText(const report::Page& page, const QString& start) {
    for (const auto& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item))
            if (t->text().startsWith(start)) return t;
    return nullptr;
}

// Adds 1 for each match, the comparison result being used as a number. With the dash, ウマ1- counts
// the runners of race 1 without those of a race 10.
int CountText(const report::Page& page, const QString& start) {
    int n = 0;
    for (const auto& item : page.items)
        if (const auto* t = std::get_if<TextItem>(&item)) n += t->text().startsWith(start);
    return n;
}

// Boxes are given within their band, and the band's top is added separately, so a shifted band and
// a shifted item show up as different errors in the table.
TEST(SheetLayouts, ItemsStandAtTheirBoxesWithTheirFonts) {
    struct Case {
        SheetReport report;
        const char* text;  // what the item prints
        QRectF box;        // in the band, from the Part's tables
        double top;        // of the band on the page, below the top margin
        double points;
        bool bold;
    };
    const QString pg = QStringLiteral("ＭＳ Ｐゴシック");
    // The tops follow from the band heights. In YOSOUSI2 the header takes 1005 and each runner
    // 680, so runner 2 starts at 1005 + 680 = 1685 and the footer, after two runners, at 1005 + 2
    // * 680 = 2365. Measures are in twips, 1440 to the inch.
    const Case cases[] = {
        {SheetReport::YOSOUSI2, "第1競走条件", {0, 0, 9638, 195}, 0, 9.75, false},
        {SheetReport::YOSOUSI2, "15:01", {9865, 0, 983, 240}, 0, 11.25, true},
        {SheetReport::YOSOUSI2, "前　走", {5386, 567, 795, 225}, 0, 11.25, false},
        {SheetReport::YOSOUSI2, "ウマ1-1", {397, 5, 1871, 510}, 1005, 8.25, false},
        {SheetReport::YOSOUSI2, "ウマ1-2", {397, 5, 1871, 510}, 1005 + 680, 8.25, false},
        {SheetReport::YOSOUSI2, "買い目", {57, 90, 10715, 2154}, 1005 + 2 * 680, 9, false},
        {SheetReport::YOSOUSI1, "ウマ1-1", {410, 5, 1450, 180}, 350, 8.25, false},
        {SheetReport::YOSOUSI1, "３走前", {9600, 170, 510, 180}, 0, 8.25, false},
        {SheetReport::YOSOUSI10, "７走前", {10035, 170, 540, 180}, 0, 8.25, false},
        {SheetReport::YOSOUSI10, "ウマ1-2", {410, 5, 1350, 180}, 350 + 210, 8.25, false},
        {SheetReport::YOSOUSI5, "10走前", {10300, 567, 624, 225}, 0, 8.25, false},
        {SheetReport::YOSOUSI5, "ウマ1-1", {397, 5, 1871, 510}, 917, 8.25, false},
        {SheetReport::YOSOUSI4, "10走前", {10205, 170, 555, 180}, 0, 8.25, false},
        {SheetReport::YOSOUSI4, "ウマ1-2", {410, 5, 1450, 180}, 350 + 205, 8.25, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SheetReportName(c.report).toStdString() + " " + c.text);
        const report::ReportLayout& l = SheetLayout(c.report);
        // Two runners are the fewest that show the spacing between lines. Only the first page is
        // searched, and race 1 stands on it in every layout.
        const auto pages = Pages(c.report, Feed(2, 2));
        ASSERT_FALSE(pages.empty());
        const TextItem* t = FindText(pages[0], QString::fromUtf8(c.text));
        ASSERT_NE(t, nullptr);
        const QMarginsF m = l.page.marginsTwips;
        // The place on the page is margin plus band plus box: for ウマ1-2 in YOSOUSI2 the top is the
        // upper margin + 1685 + 5, and the left edge is the left margin + 397.
        EXPECT_EQ(t->twips, c.box.translated(m.left(), m.top() + c.top));
        EXPECT_EQ(t->font, (report::FontSpec{pg, c.points, c.bold}));
    }
    // The marks print in the monospaced face, so their columns line up.
    EXPECT_EQ(SheetLayout(SheetReport::YOSOUSI2).detail->items[2].font->family,
              QStringLiteral("ＭＳ ゴシック"));
}

TEST(SheetLayouts, FullLayoutsStartEveryRaceOnANewPage) {
    struct Case {
        SheetReport report;
        size_t pages;  // for three races of four runners
    };
    // Three pages for three races mean a break before each new race. One page means that the races
    // follow each other without a break.
    const Case cases[] = {{SheetReport::YOSOUSI2, 3},
                          {SheetReport::YOSOUSI5, 3},
                          {SheetReport::YOSOUSI1, 1},
                          {SheetReport::YOSOUSI10, 1},
                          {SheetReport::YOSOUSI4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SheetReportName(c.report).toStdString());
        // Four runners are few enough for all three races to fit on a single page in the small
        // layouts, so any extra page would come from a break and not from lack of room.
        const auto pages = Pages(c.report, Feed(3, 4));
        ASSERT_EQ(pages.size(), c.pages);
        if (c.pages == 3)
            for (int r = 0; r < 3; ++r) {
                // Page r, counted from 0, must hold the header of race r + 1 and all four of its
                // runners. A correct page count alone would not show that the breaks fall between
                // the races.
                EXPECT_NE(FindText(pages[r], QStringLiteral("第%1競走条件").arg(r + 1)), nullptr);
                EXPECT_EQ(CountText(pages[r], QStringLiteral("ウマ%1-").arg(r + 1)), 4);
            }
        else
            EXPECT_EQ(CountText(pages[0], QStringLiteral("ウマ")), 12);
    }
}

TEST(SheetLayouts, RunnerLinesAndShortHeadersAreNeverSplit) {
    // Enough runners to fill several pages of each layout.
    for (SheetReport r : kAll) {
        SCOPED_TRACE(SheetReportName(r).toStdString());
        const report::ReportLayout& l = SheetLayout(r);
        // The lowest point a text may reach: the paper height less the bottom margin.
        const double bottom = l.page.paperTwips.height() - l.page.marginsTwips.bottom();
        // 4 races of 18 runners make 72 runner lines, so even the layouts without a break per race
        // must turn the page in the middle of one.
        const auto pages = Pages(r, Feed(4, 18));
        // With a single page no line would ever come near a page break, and the check below would
        // prove nothing.
        ASSERT_GT(pages.size(), 1u);
        for (const report::Page& p : pages)
            for (const auto& item : p.items)
                if (const auto* t = std::get_if<TextItem>(&item)) {
                    // Half a twip is allowed for rounding in the sums of positions.
                    EXPECT_LE(t->twips.bottom(), bottom + 0.5) << t->text().toStdString();
                }
    }
}

TEST(SheetLayouts, LongBuyingTextIsCutAtItsBox) {
    QStringList lines;
    // Sixty lines are far more than the box can hold. Each has its own pair of numbers, so the
    // first can be found again by its start.
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("本紙予想 %1-%2 的中率12.5%").arg(i).arg(i + 1);
    const QString longText = lines.join(QStringLiteral("\r\n"));
    for (SheetReport r : {SheetReport::YOSOUSI2, SheetReport::YOSOUSI5}) {
        SCOPED_TRACE(SheetReportName(r).toStdString());
        const auto pages = Pages(r, Feed(1, 2, longText));
        // The surplus text must be dropped, not carried on to a second page.
        ASSERT_EQ(pages.size(), 1u);
        const TextItem* t = FindText(pages[0], QStringLiteral("本紙予想 1-2"));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->twips.height(), 2154);  // the box does not grow
        EXPECT_LT(t->lines.size(), 60);
        // The lines kept may pass the box by at most half a line. With a line height of 200, for
        // example, the limit is 2154 + 100 = 2254: 11 lines take 2200 and fit, 12 would take 2400
        // and fail.
        EXPECT_LE(t->lines.size() * t->lineTwips, 2154 + t->lineTwips / 2);
    }
}

// An empty list of runners must not suppress the race: its header and its footer with the buying
// text still share one page, and no runner line appears between them.
TEST(SheetLayouts, RaceWithoutRunnersPrintsHeaderAndFooter) {
    report::ReportFeed feed = Feed(1, 0);
    const auto pages = Pages(SheetReport::YOSOUSI2, feed);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(FindText(pages[0], QStringLiteral("第1競走条件")), nullptr);
    EXPECT_NE(FindText(pages[0], QStringLiteral("買い目")), nullptr);
    EXPECT_EQ(CountText(pages[0], QStringLiteral("ウマ")), 0);
}

}  // namespace
}  // namespace ta::output
