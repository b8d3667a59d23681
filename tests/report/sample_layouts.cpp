/*
 * Builds the layouts and feeds the report tests share, and turns finished pages into text that is
 * easy to compare. Layout and feed meet through field keys: group headers read "title" from the
 * group's parent row, details read their keys from the child rows. The small pair has round
 * heights so that page breaks can be worked out by hand, while the dense pair fills pages with
 * many narrow columns.
 */
#include "sample_layouts.h"

#include <cmath>

namespace ta::report::test {

// A group with n rows takes 300 + 500n + 300 twips. Tests expect page breaks that follow from
// these heights and the paper size, so changing a number here moves them.
ReportLayout SmallLayout() {
    ReportLayout l;
    l.name = QStringLiteral("small");
    l.page.paperTwips = QSizeF(5000, 3400);
    l.page.marginsTwips = QMarginsF(100, 200, 100, 200);
    l.itemFont = FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 9, false};
    l.pageHeader = Section{200, {Label(0, 0, 1000, 200, QStringLiteral("PH"))}};
    l.groupHeader = Section{300, {Field(0, 0, 2000, 200, QStringLiteral("title"))}};
    l.detail = Section{500, {Field(0, 0, 2000, 200, QStringLiteral("name"))}};
    l.groupFooter = Section{300, {Label(0, 0, 1000, 200, QStringLiteral("GF"))}};
    l.pageFooter = Section{200, {Label(0, 0, 1000, 200, QStringLiteral("PF"))}};
    return l;
}

// An entry gives the number of rows in its group: {5, 5} yields G1 with G1-1 to G1-5, then G2
// likewise. A count of zero makes a group without rows.
ReportFeed NumberedFeed(const std::vector<int>& childCounts) {
    ReportFeed feed;
    for (size_t g = 0; g < childCounts.size(); ++g) {
        FeedGroup group;
        const QString title = QStringLiteral("G%1").arg(g + 1);
        group.parent.insert(QStringLiteral("title"), title);
        for (int c = 1; c <= childCounts[g]; ++c) {
            Row child;
            child.insert(QStringLiteral("name"), QStringLiteral("%1-%2").arg(title).arg(c));
            child.insert(QStringLiteral("value"), c * 1.5);
            group.children.push_back(std::move(child));
        }
        feed.push_back(std::move(group));
    }
    return feed;
}

namespace {
// Shared by DenseLayout and DenseFeed, so that the keys c0 to c19 exist on both sides.
constexpr int kDenseColumns = 20;
constexpr int kRunnersPerRace = 16;
}  // namespace

ReportLayout DenseLayout() {
    ReportLayout l;
    l.name = QStringLiteral("dense");
    l.page.marginsTwips = QMarginsF(300, 600, 300, 1000);
    l.itemFont = FontSpec{QStringLiteral("ＭＳ Ｐゴシック"), 8.25, false};
    // 10772 / 20 = 538.6 twips a column; the fields are 20 narrower, which keeps text off the next
    // column's rule.
    const double width = 10772.0 / kDenseColumns;
    Section header{350, {Field(0, 0, 10035, 180, QStringLiteral("title"))}, true};
    Section line{205, {}, true};
    for (int c = 0; c < kDenseColumns; ++c) {
        const FontSpec mono{QStringLiteral("ＭＳ ゴシック"), 8.25, false};
        // Column 3 has its own font, the others take the layout's itemFont, so a line mixes two
        // fonts.
        line.items.push_back(Field(c * width, 5, width - 20, 180, QStringLiteral("c%1").arg(c),
                                   c == 3 ? std::optional(mono) : std::nullopt));
        line.items.push_back(RuleDown(c * width, 0, 200));
    }
    line.items.push_back(RuleAcross(0, 0, 10772));
    line.items.push_back(RuleAcross(200, 0, 10772));
    l.groupHeader = header;
    l.detail = line;
    l.groupFooter = Section{255, {}};
    return l;
}

ReportFeed DenseFeed(int pages) {
    // A4 less the margins holds 15238 twips; a race takes 350 + 16 x 205 + 255 = 3885.
    const int races = static_cast<int>(std::ceil(pages * 15238.0 / 3885.0));
    ReportFeed feed;
    for (int r = 0; r < races; ++r) {
        FeedGroup g;
        g.parent.insert(
            QStringLiteral("title"),
            QStringLiteral("第%1競走　サラ系３歳以上　１勝クラス　芝１６００ｍ").arg(r + 1));
        for (int h = 1; h <= kRunnersPerRace; ++h) {
            Row child;
            // Column 3 gets symbols; the rest get the runner number and a digit pattern that
            // varies by column, such as "1東9" for runner 1 in column 5.
            for (int c = 0; c < kDenseColumns; ++c)
                child.insert(QStringLiteral("c%1").arg(c),
                             c == 3 ? QVariant(QStringLiteral("◎○▲△×"))
                                    : QVariant(QStringLiteral("%1東%2").arg(h).arg(c * 7 % 13)));
            g.children.push_back(std::move(child));
        }
        feed.push_back(std::move(g));
    }
    return feed;
}

// Gives one list per page, in the order of the page's items, with the top edge rounded to whole
// twips: text "G1" at 499.6 becomes "500:G1". Items other than text are left out, and a page
// without text still adds an empty list, so list index and page index agree.
std::vector<QStringList> PlacedTexts(const std::vector<Page>& pages) {
    std::vector<QStringList> out;
    for (const Page& p : pages) {
        QStringList texts;
        for (const PageItem& item : p.items)
            if (const auto* t = std::get_if<TextItem>(&item))
                texts << QStringLiteral("%1:%2").arg(std::lround(t->twips.top())).arg(t->text());
        out.push_back(texts);
    }
    return out;
}

}  // namespace ta::report::test
