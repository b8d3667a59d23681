#include "platform/report/paginator.h"

#include <gtest/gtest.h>

#include <functional>

#include "sample_layouts.h"

using namespace ta::report;
using namespace ta::report::test;

namespace {

struct PageCase {
    const char* name;
    std::function<void(ReportLayout&)> change;
    ReportFeed feed;
    std::vector<QStringList> expected;  // "top:text" per page
};

Row Child(const QString& name) {
    return Row{{QStringLiteral("name"), name}};
}

ReportFeed OneChild(const QString& name) {
    return {FeedGroup{Row{{QStringLiteral("title"), QStringLiteral("G1")}}, {Child(name)}}};
}

const QString k30 = QString(30, QLatin1Char('a'));  // 22 half-width characters fill a line
const QString k50 = QString(50, QLatin1Char('b'));

class PaginatorCases : public ::testing::TestWithParam<PageCase> {};

TEST_P(PaginatorCases, PlacesBands) {
    const PageCase& c = GetParam();
    ReportLayout layout = SmallLayout();
    if (c.change) c.change(layout);
    const CellMeasure measure;
    const auto pages = Paginate(layout, c.feed, measure);
    const auto texts = PlacedTexts(pages);
    ASSERT_EQ(texts.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], c.expected[i]) << c.name << " page " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Report, PaginatorCases,
                         ::testing::Values(
                             PageCase{"empty feed gives no pages", nullptr, {}, {}},
                             PageCase{"empty feed still prints a report header",
                                      [](ReportLayout& l) {
                                          l.reportHeader = Section{
                                              300, {Label(0, 0, 900, 200, QStringLiteral("RH"))}};
                                      },
                                      {},
                                      {{"200:PH", "400:RH", "3000:PF"}}},
                             PageCase{"one group on one page",
                                      nullptr,
                                      NumberedFeed({2}),
                                      {{"200:PH", "400:G1", "700:G1-1", "1200:G1-2", "1700:GF",
                                        "3000:PF"}}},
                             PageCase{"group without children prints header and footer",
                                      nullptr,
                                      NumberedFeed({0}),
                                      {{"200:PH", "400:G1", "700:GF", "3000:PF"}}},
                             PageCase{"detail that does not fit is split at the page's foot",
                                      nullptr,
                                      NumberedFeed({5}),
                                      {{"200:PH", "400:G1", "700:G1-1", "1200:G1-2", "1700:G1-3",
                                        "2200:G1-4", "2700:G1-5", "3000:PF"},
                                       {"200:PH", "600:GF", "3000:PF"}}},
                             PageCase{"detail kept together moves whole",
                                      [](ReportLayout& l) { l.detail->keepTogether = true; },
                                      NumberedFeed({5}),
                                      {{"200:PH", "400:G1", "700:G1-1", "1200:G1-2", "1700:G1-3",
                                        "2200:G1-4", "3000:PF"},
                                       {"200:PH", "400:G1-5", "900:GF", "3000:PF"}}},
                             PageCase{"page break after the group footer, none after the last",
                                      [](ReportLayout& l) { l.groupFooter->pageBreakAfter = true; },
                                      NumberedFeed({1, 1}),
                                      {{"200:PH", "400:G1", "700:G1-1", "1200:GF", "3000:PF"},
                                       {"200:PH", "400:G2", "700:G2-1", "1200:GF", "3000:PF"}}},
                             PageCase{"group footer kept together starts a new page",
                                      [](ReportLayout& l) {
                                          l.groupFooter->heightTwips = 400;
                                          l.groupFooter->keepTogether = true;
                                      },
                                      NumberedFeed({4}),
                                      {{"200:PH", "400:G1", "700:G1-1", "1200:G1-2", "1700:G1-3",
                                        "2200:G1-4", "3000:PF"},
                                       {"200:PH", "400:GF", "3000:PF"}}},
                             PageCase{"group header on a full page starts the next",
                                      [](ReportLayout& l) { l.groupHeader->keepTogether = true; },
                                      NumberedFeed({4, 1}),
                                      {{"200:PH", "400:G1", "700:G1-1", "1200:G1-2", "1700:G1-3",
                                        "2200:G1-4", "2700:GF", "3000:PF"},
                                       {"200:PH", "400:G2", "700:G2-1", "1200:GF", "3000:PF"}}},
                             PageCase{"field that grows pushes what lies below it",
                                      [](ReportLayout& l) {
                                          l.detail->items[0].canGrow = true;
                                          l.detail->items.push_back(
                                              Label(0, 300, 900, 200, QStringLiteral("below")));
                                          l.detail->items.push_back(
                                              Label(2100, 0, 900, 200, QStringLiteral("beside")));
                                      },
                                      OneChild(k30),
                                      {{"200:PH", "400:G1",
                                        QStringLiteral("700:%1\n%2").arg(k30.left(22), k30.mid(22)),
                                        "1160:below", "700:beside", "1360:GF", "3000:PF"}}},
                             PageCase{
                                 "long text narrows to its floor, then is cut at the box's edge",
                                 nullptr,
                                 OneChild(k50),
                                 {{"200:PH", "400:G1", QStringLiteral("700:%1").arg(k50.left(37)),
                                   "1200:GF", "3000:PF"}}},
                             PageCase{"text on one line is cut at the box's right edge",
                                      [](ReportLayout& l) {
                                          l.detail->items[0].wrapPerCharacter = false;
                                          l.detail->items[0].twips.setHeight(2000);
                                      },
                                      OneChild(QStringLiteral("あいうえおかきくけこさしすせそ")),
                                      {{"200:PH", "400:G1", "700:あいうえおかきくけこさ", "1200:GF",
                                        "3000:PF"}}},
                             PageCase{"narrow tall box prints its text downwards",
                                      [](ReportLayout& l) {
                                          l.detail->items = {
                                              Label(0, 0, 200, 650, QStringLiteral("調教師名"))};
                                          l.detail->heightTwips = 700;
                                      },
                                      NumberedFeed({1}),
                                      {{"200:PH", "400:G1", "700:調\n教\n師\n名", "1400:GF",
                                        "3000:PF"}}},
                             PageCase{
                                 "missing column prints nothing, numbers in plain form",
                                 [](ReportLayout& l) {
                                     l.detail->items = {
                                         Field(0, 0, 900, 200, QStringLiteral("value")),
                                         Field(0, 200, 900, 200, QStringLiteral("absent"))};
                                 },
                                 NumberedFeed({2}),
                                 {{"200:PH", "400:G1", "700:1.5", "1200:3", "1700:GF", "3000:PF"}}},
                             PageCase{"detail reads a column of its parent it lacks itself",
                                      [](ReportLayout& l) {
                                          l.detail->items = {
                                              Field(0, 0, 900, 200, QStringLiteral("title"))};
                                      },
                                      NumberedFeed({1}),
                                      {{"200:PH", "400:G1", "700:G1", "1200:GF", "3000:PF"}}},
                             PageCase{"page header and footer read the group in progress",
                                      [](ReportLayout& l) {
                                          l.pageHeader->items = {
                                              Field(0, 0, 900, 200, QStringLiteral("title"))};
                                          l.groupFooter->pageBreakAfter = true;
                                      },
                                      NumberedFeed({1, 1}),
                                      {{"200:G1", "400:G1", "700:G1-1", "1200:GF", "3000:PF"},
                                       {"200:G2", "400:G2", "700:G2-1", "1200:GF", "3000:PF"}}},
                             PageCase{"band taller than a page is split over pages",
                                      [](ReportLayout& l) {
                                          l.detail->heightTwips = 6000;
                                          l.detail->keepTogether = true;
                                          l.detail->items = {
                                              Label(0, 0, 900, 200, QStringLiteral("top")),
                                              Label(0, 2800, 900, 200, QStringLiteral("mid")),
                                              Label(0, 5700, 900, 200, QStringLiteral("end"))};
                                      },
                                      NumberedFeed({1}),
                                      {{"200:PH", "400:G1", "3000:PF"},
                                       {"200:PH", "400:top", "3000:PF"},
                                       {"200:PH", "600:mid", "3000:PF"},
                                       {"200:PH", "900:end", "1200:GF", "3000:PF"}}}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST(Paginator, RuleDownCrossingThePageFootContinuesOnTheNextPage) {
    ReportLayout layout = SmallLayout();
    layout.detail->items.push_back(RuleDown(50, 0, 500));
    const CellMeasure measure;
    const auto pages = Paginate(layout, NumberedFeed({5}), measure);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<QLineF> rules[2];
    for (int p = 0; p < 2; ++p)
        for (const PageItem& it : pages[p].items)
            if (const auto* l = std::get_if<LineItem>(&it)) rules[p].push_back(l->twips);
    ASSERT_EQ(rules[0].size(), 5u);
    ASSERT_EQ(rules[1].size(), 1u);
    // The fifth detail starts at 2700 with 300 twips left: 300 here, 200 on the next page.
    EXPECT_EQ(rules[0].back(), QLineF(150, 2700, 150, 3000));
    EXPECT_EQ(rules[1].back(), QLineF(150, 400, 150, 600));
}

TEST(Paginator, RuleDownToTheFootFollowsAGrownRow) {
    ReportLayout layout = SmallLayout();
    layout.detail->items[0].canGrow = true;
    layout.detail->items.push_back(RuleDown(2000, 0, 500));
    const CellMeasure measure;
    const auto pages = Paginate(layout, OneChild(k30), measure);
    ASSERT_EQ(pages.size(), 1u);
    int rules = 0;
    for (const PageItem& it : pages[0].items) {
        if (const auto* l = std::get_if<LineItem>(&it)) {
            EXPECT_EQ(l->twips, QLineF(2100, 700, 2100, 1360));
            ++rules;
        }
    }
    EXPECT_EQ(rules, 1);
}

TEST(Paginator, ItemsStartAtTheLeftMarginAndPagesHaveThePaperSize) {
    const CellMeasure measure;
    const auto pages = Paginate(SmallLayout(), NumberedFeed({1}), measure);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].twips, QSizeF(5000, 3400));
    const auto& first = std::get<TextItem>(pages[0].items.front());
    EXPECT_EQ(first.twips, QRectF(100, 200, 1000, 200));
    EXPECT_EQ(first.lineTwips, 180);
}

TEST(Paginator, MarginsLeavingNoRoomGiveNoPagesInsteadOfLoopingForever) {
    ReportLayout layout = SmallLayout();
    layout.page.marginsTwips = QMarginsF(0, 1700, 0, 1700);
    const CellMeasure measure;
    EXPECT_TRUE(Paginate(layout, NumberedFeed({3}), measure).empty());
}

// The texts of the pages that reach out of their boxes, "page:text": only they are clipped
// when drawn.
QStringList Overflowing(const std::vector<Page>& pages) {
    QStringList out;
    for (size_t p = 0; p < pages.size(); ++p)
        for (const PageItem& it : pages[p].items)
            if (const auto* t = std::get_if<TextItem>(&it); t && t->overflows())
                out << QStringLiteral("%1:%2").arg(p + 1).arg(t->text());
    return out;
}

TEST(Paginator, OnlyTextsReachingOutOfTheirBoxesOverflow) {
    const auto detailBox = [](double width, double height) {
        return [=](ReportLayout& l) { l.detail->items[0].twips = QRectF(0, 0, width, height); };
    };
    QStringList numbers;
    for (int i = 1; i <= 12; ++i) numbers << QString::number(i);
    const QString twelveLines = numbers.join(u'\n');
    const PageCase cases[] = {
        {"fitting texts", nullptr, NumberedFeed({2}), {}},
        {"a narrowed line", nullptr, OneChild(k50), {}},
        {"lines below the box",
         detailBox(2000, 270),
         OneChild(QStringLiteral("x\ny")),
         {{"1:x\ny"}}},
        {"a character wider than its box",
         detailBox(50, 500),
         OneChild(QStringLiteral("ab")),
         {{"1:a\nb"}}},
        // Twelve lines of 11 points fit the box, not the page it is cut to when it is taller.
        {"a box cut at the page's foot",
         [](ReportLayout& l) {
             l.detail->heightTwips = 2800;
             l.detail->items[0].twips = QRectF(0, 0, 2000, 2800);
             l.detail->items[0].font = FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 11, false};
         },
         OneChild(twelveLines),
         {{"2:" + twelveLines}}},
    };
    for (const PageCase& c : cases) {
        ReportLayout layout = SmallLayout();
        if (c.change) c.change(layout);
        const CellMeasure measure;
        EXPECT_EQ(Overflowing(Paginate(layout, c.feed, measure)),
                  c.expected.empty() ? QStringList() : c.expected.front())
            << c.name;
    }
}

}  // namespace
