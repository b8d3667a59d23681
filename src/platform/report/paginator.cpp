/*
 * Turns a report layout and its rows into finished pages in one pass from top to bottom. MakeBand
 * lays a section out for one row as a Band whose items are measured from the band's own top.
 * Paginator keeps the cursor m_y on the open page, moves the items to their place on the paper,
 * and opens pages or splits bands when the room runs out. A page's header is made when the page
 * opens and its footer when it closes, so the footer can read the group last placed there.
 * Paginate sets the group before placing its bands; finish comes last, because it closes the last
 * page.
 */
#include "platform/report/paginator.h"

#include <algorithm>

namespace ta::report {

namespace {

// Twips of rounding error allowed when positions are compared, so that doubles which should meet
// exactly do not force a new page.
constexpr double kSlack = 0.01;

// A section laid out for one row. Until put moves them, the items' y counts from the band's top,
// while their x already includes the left margin.
struct Band {
    double height = 0;
    bool keepTogether = false;
    std::vector<PageItem> items;
};

double ItemTop(const PageItem& item) {
    if (const auto* t = std::get_if<TextItem>(&item)) return t->twips.top();
    if (const auto* l = std::get_if<LineItem>(&item)) return std::min(l->twips.y1(), l->twips.y2());
    return std::get<BoxItem>(item).twips.top();
}

double ItemBottom(const PageItem& item) {
    if (const auto* t = std::get_if<TextItem>(&item)) return t->twips.bottom();
    if (const auto* l = std::get_if<LineItem>(&item)) return std::max(l->twips.y1(), l->twips.y2());
    return std::get<BoxItem>(item).twips.bottom();
}

void MoveDown(PageItem& item, double dy) {
    if (auto* t = std::get_if<TextItem>(&item))
        t->twips.translate(0, dy);
    else if (auto* l = std::get_if<LineItem>(&item))
        l->twips.translate(0, dy);
    else
        std::get<BoxItem>(item).twips.translate(0, dy);
}

// Cuts the scales along with the lines, so an index means the same line in both. Scales may be
// fewer than the lines, or none, and then stay as they are.
void KeepLines(TextItem& t, int count) {
    t.lines = t.lines.mid(0, count);
    if (t.scales.size() > static_cast<size_t>(count)) t.scales.resize(static_cast<size_t>(count));
}

// A column the row holds wins even when its value is Null; the fallback is asked only when the
// column is absent. The result points into the row's hash and lasts only while that row is
// unchanged.
const QVariant* Lookup(const Row* row, const Row* fallback, const QString& column) {
    for (const Row* r : {row, fallback}) {
        if (!r) continue;
        const auto it = r->constFind(column);
        if (it != r->constEnd()) return &it.value();
    }
    return nullptr;
}

// An item with what the growth pass needs: growth is how much taller its own box became, shift how
// far grown boxes above push it down.
struct Laid {
    PageItem item;
    double top = 0, bottom = 0;  // as designed, before any growth
    double growth = 0;
    double shift = 0;
};

// Works in three passes: lay each item out at its designed place and note which boxes grew, find
// how far each item is pushed down, then apply the shifts and stretch the rules. Texts with
// nothing to print are dropped in the first pass and so push nothing.
Band MakeBand(const Section& section, const Row* row, const Row* fallback,
              const ReportLayout& layout, const TextMeasure& measure) {
    const double left = layout.page.marginsTwips.left();
    std::vector<Laid> laid;
    laid.reserve(section.items.size());
    for (const ReportItem& it : section.items) {
        const QRectF box = it.twips.translated(left, 0);
        if (it.kind == ItemKind::Line) {
            laid.push_back({LineItem{QLineF(box.topLeft(), box.bottomRight()), it.penTwips},
                            box.top(), box.bottom()});
            continue;
        }
        if (it.kind == ItemKind::Box) {
            laid.push_back({BoxItem{box, it.penTwips}, box.top(), box.bottom()});
            continue;
        }
        QString text = it.text;
        if (it.kind == ItemKind::Field) {
            const QVariant* v = Lookup(row, fallback, it.text);
            text = v ? FieldText(*v) : QString();
        }
        if (text.isEmpty()) continue;
        TextItem t;
        t.font = it.font.value_or(layout.itemFont);
        t.align = it.align;
        t.lineTwips = measure.lineTwips(t.font);
        if (!it.wrapPerCharacter) {
            t.lines = QStringList{CutToWidth(text, box.width(), t.font, measure)};
        } else if (it.canGrow) {
            t.lines = WrapPerCharacter(text, box.width(), t.font, measure);
        } else {
            FittedLines fitted = FitToBox(text, box.size(), t.font, measure);
            t.lines = std::move(fitted.lines);
            t.scales = std::move(fitted.scales);
        }
        t.twips = box;
        double growth = 0;
        // Three lines of 200 twips in a box of 450 need 600: a box that can grow gets growth 150
        // and height 600, any other keeps only the lines LinesShown grants for 450.
        const double needed = t.lines.size() * t.lineTwips;
        if (it.canGrow && needed > box.height() + kSlack) {
            growth = needed - box.height();
            t.twips.setHeight(needed);
        } else {
            KeepLines(t, LinesShown(t.lines.size(), t.lineTwips, box.height()));
        }
        if (t.lines.isEmpty()) continue;
        // Taken over the lines that remain, so a dropped line cannot make overflows() ask for
        // clipping.
        t.widestTwips = 0;
        for (qsizetype i = 0; i < t.lines.size(); ++i)
            t.widestTwips =
                std::max(t.widestTwips, WidthOf(t.lines[i], t.font, measure) * t.scaleOf(i));
        laid.push_back({std::move(t), box.top(), box.bottom(), growth});
    }

    // Whatever lies below a grown box moves down with it, as far as the lowest grown box
    // above it reaches.
    double bandGrowth = 0;
    // These pointers lead into laid, so nothing may be added to it from here on.
    std::vector<const Laid*> grown;
    for (const Laid& l : laid)
        if (l.growth > 0) grown.push_back(&l);
    if (!grown.empty()) {
        std::vector<Laid*> order;
        for (Laid& l : laid) order.push_back(&l);
        // An item reads the shifts of the grown boxes above it, so those must be settled first. If
        // A (0 to 200) grows by 100 and B (200 to 400) by 50, B shifts by 100 and an item at 400
        // by 100 + 50 = 150.
        std::stable_sort(order.begin(), order.end(),
                         [](const Laid* a, const Laid* b) { return a->top < b->top; });
        for (Laid* l : order) {
            for (const Laid* g : grown)
                if (g != l && g->bottom <= l->top + kSlack)
                    l->shift = std::max(l->shift, g->shift + g->growth);
            // The maximum, not the sum: two boxes side by side growing by 100 and 150 make the
            // band 150 taller.
            if (l->growth > 0) bandGrowth = std::max(bandGrowth, l->shift + l->growth);
        }
    }

    Band band;
    band.height = section.heightTwips + bandGrowth;
    band.keepTogether = section.keepTogether;
    for (Laid& l : laid) {
        MoveDown(l.item, l.shift);
        // A rule down to the band's foot follows the foot, so column rules frame grown rows.
        if (auto* line = std::get_if<LineItem>(&l.item); line && bandGrowth > 0 &&
                                                         l.bottom >= section.heightTwips - kSlack &&
                                                         line->twips.dx() == 0) {
            // The end at the foot gets only what the shift has not moved already: with a band
            // growth of 150 and a shift of 100 it goes down 50 more. That end is the one with the
            // larger y, whichever way the rule was drawn.
            QLineF& ln = line->twips;
            if (ln.y2() >= ln.y1())
                ln.setP2({ln.x2(), ln.y2() + bandGrowth - l.shift});
            else
                ln.setP1({ln.x1(), ln.y1() + bandGrowth - l.shift});
        }
        band.items.push_back(std::move(l.item));
    }
    return band;
}

// The open page is the last one in m_pages. Layout, measure and the parent rows are held by
// reference or pointer and must outlive this object.
class Paginator {
public:
    Paginator(const ReportLayout& layout, const TextMeasure& measure)
        : m_layout(layout), m_measure(measure) {
        // Header and footer count with their designed heights, so text growing in them does not
        // move the body's edges. Paper 16838 high with margins of 567, a header of 1000 and a
        // footer of 500 gives a body from 1567 to 15771.
        const QMarginsF& m = layout.page.marginsTwips;
        m_bodyTop = m.top() + (layout.pageHeader ? layout.pageHeader->heightTwips : 0);
        m_bodyBottom = layout.page.paperTwips.height() - m.bottom() -
                       (layout.pageFooter ? layout.pageFooter->heightTwips : 0);
    }

    // Must hold before place is called: a split on a fresh page takes the body's height off the
    // band, and without any height that loop could run forever.
    bool hasRoom() const { return m_bodyBottom - m_bodyTop >= 1; }

    void setGroup(const Row* parent) { m_group = parent; }

    void place(const std::optional<Section>& section, const Row* row, const Row* fallback) {
        // A missing section leaves a pending break waiting for the next section that exists, so a
        // break after the last band adds no empty page.
        if (!section) return;
        Band band = MakeBand(*section, row, fallback, m_layout, m_measure);
        if (m_pages.empty() || m_breakPending) newPage();
        m_breakPending = false;
        for (;;) {
            const double room = m_bodyBottom - m_y;
            if (band.height <= room + kSlack) {
                put(band.items, m_y);
                m_y += band.height;
                break;
            }
            // With the cursor still at the body's top, another page would offer no more room, so
            // even a band kept together has to be split here.
            const bool fresh = m_y <= m_bodyTop + kSlack;
            if (!fresh && (band.keepTogether || room <= kSlack)) {
                newPage();
                continue;
            }
            band = split(std::move(band), room, fresh);
            newPage();
        }
        // Set once the band is down: when a band moves whole to a new page, the footer of the page
        // it left still reads the earlier group.
        m_pageGroup = m_group;
        if (section->pageBreakAfter) m_breakPending = true;
    }

    std::vector<Page> finish() {
        if (!m_pages.empty()) closePage();
        return std::move(m_pages);
    }

private:
    void put(std::vector<PageItem>& items, double top) {
        auto& out = m_pages.back().items;
        for (PageItem& it : items) {
            MoveDown(it, top);
            out.push_back(std::move(it));
        }
        items.clear();
    }

    // Puts on this page what lies above `cut` and returns the rest as a band of its own.
    // A box crossing the cut moves to the next page, unless the page is fresh: then it is
    // cut at the page's foot, since it would not fit on any page.
    Band split(Band band, double cut, bool fresh) {
        Band rest;
        rest.keepTogether = band.keepTogether;
        std::vector<PageItem> now;
        for (PageItem& it : band.items) {
            const double top = ItemTop(it), bottom = ItemBottom(it);
            // This test comes first, so a rule of height 0 lying exactly on the cut stays on this
            // page.
            if (bottom <= cut + kSlack) {
                now.push_back(std::move(it));
            } else if (top >= cut - kSlack) {
                MoveDown(it, -cut);
                rest.items.push_back(std::move(it));
            } else if (auto* l = std::get_if<LineItem>(&it)) {
                // Turned to run downwards, then cut where it crosses. A line from (0, 0) to (100,
                // 400) cut at 100 splits at x 25, and its rest runs from (25, 0) to (100, 300).
                // The division is sound because the line reaches past the cut on both sides.
                QLineF ln = l->twips;
                if (ln.y1() > ln.y2()) ln = QLineF(ln.p2(), ln.p1());
                const double x =
                    ln.x1() + (ln.x2() - ln.x1()) * (cut - ln.y1()) / (ln.y2() - ln.y1());
                now.push_back(LineItem{QLineF(ln.p1(), {x, cut}), l->penTwips});
                rest.items.push_back(
                    LineItem{QLineF({x, 0}, ln.p2() - QPointF(0, cut)), l->penTwips});
            } else if (fresh) {
                if (auto* t = std::get_if<TextItem>(&it)) {
                    t->twips.setBottom(cut);
                    KeepLines(*t, LinesShown(t->lines.size(), t->lineTwips, cut - top));
                    if (!t->lines.isEmpty()) now.push_back(std::move(it));
                } else {
                    std::get<BoxItem>(it).twips.setBottom(cut);
                    now.push_back(std::move(it));
                }
            } else {
                // Moved by its own top, not by the cut, so it starts the next page whole: a box
                // from 600 to 900 with the cut at 700 becomes 0 to 300.
                MoveDown(it, -top);
                rest.items.push_back(std::move(it));
            }
        }
        put(now, m_y);
        rest.height = band.height - cut;
        // A box moved whole can need more than the height left over: a band of 900 cut at 700
        // leaves 200, but the box above reaches 300.
        for (const PageItem& it : rest.items) rest.height = std::max(rest.height, ItemBottom(it));
        return rest;
    }

    void newPage() {
        // The old page must be closed first: its footer goes to the last page in m_pages and reads
        // m_pageGroup, and both change below.
        if (!m_pages.empty()) closePage();
        m_pages.push_back(Page{m_layout.page.paperTwips, {}});
        m_pageGroup = m_group;
        if (m_layout.pageHeader) {
            Band b = MakeBand(*m_layout.pageHeader, m_group, nullptr, m_layout, m_measure);
            put(b.items, m_layout.page.marginsTwips.top());
        }
        m_y = m_bodyTop;
    }

    void closePage() {
        if (!m_layout.pageFooter) return;
        Band b = MakeBand(*m_layout.pageFooter, m_pageGroup, nullptr, m_layout, m_measure);
        put(b.items, m_bodyBottom);
    }

    const ReportLayout& m_layout;
    const TextMeasure& m_measure;
    double m_bodyTop = 0, m_bodyBottom = 0, m_y = 0;
    bool m_breakPending = false;
    const Row* m_group = nullptr;
    const Row* m_pageGroup = nullptr;  // the group last placed on the open page
    std::vector<Page> m_pages;
};

}  // namespace

std::vector<Page> Paginate(const ReportLayout& layout, const ReportFeed& feed,
                           const TextMeasure& measure) {
    if (feed.empty() && !layout.reportHeader && !layout.reportFooter) return {};
    Paginator p(layout, measure);
    if (!p.hasRoom()) return {};
    // An empty feed has no front row; the report header then gets no row, so its fields print
    // nothing while its labels still do.
    const Row* first = feed.empty() ? nullptr : &feed.front().parent;
    p.setGroup(first);
    p.place(layout.reportHeader, first, nullptr);
    for (const FeedGroup& g : feed) {
        p.setGroup(&g.parent);
        p.place(layout.groupHeader, &g.parent, nullptr);
        for (const Row& child : g.children) p.place(layout.detail, &child, &g.parent);
        p.place(layout.groupFooter, &g.parent, nullptr);
    }
    // The group set last stays in force, so a page opened for the report footer takes its page
    // header from the last parent row.
    p.place(layout.reportFooter, feed.empty() ? nullptr : &feed.back().parent, nullptr);
    return p.finish();
}

}  // namespace ta::report
