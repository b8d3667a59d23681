/*
 * Fills the past-index grid from the runs in the card build, with a surface and a distance filter
 * and shading for the best runs. FillPastIndex goes over the runs twice: the first pass counts the
 * kept ones and rounds them into a table, the second writes each cell and ranks its value against
 * that table, so the whole field is known before a cell is shaded. DistanceTolerance parses the
 * tolerance text and PastIndexText lays out the index.
 */
#include "screens/racecard/tabs/past_index.h"

#include "analysis/ranks.h"
#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

namespace ta::screens::racecard {

namespace {

const QString kNotNumber = QStringLiteral("数字を入力して下さい");

using KeptTable = std::array<std::array<int16_t, kPastRunColumns + 1>, kMaxCardRunners + 1>;

}  // namespace

std::optional<int> DistanceTolerance(const QString& text) {
    const std::optional<double> n = text::toNumber(text);
    if (!n) return std::nullopt;
    return static_cast<int>(text::roundHalfEven(*n));
}

// Judges the text and changes nothing: the next fill reads the box again and parses it for itself
// through DistanceTolerance.
bool CheckTolerance(const QString& text, ui::Messages& messages) {
    if (text::isNumeric(text)) return true;
    messages.show(kNotNumber);
    return false;
}

QString PastIndexText(int value) {
    // An index from 0 up to 999.9 points: its tenths rounded half up, as the pattern rounds
    // a whole number of hundredths, written into the five places from the right.
    if (value >= 0 && value < 99995) {
        // 6785 gives 679 tenths and is written as " 67.9"; 99994 gives 9999 and fills all five
        // places, while 99995 would give 10000 and need a sixth.
        int tenths = (value + 5) / 10;
        char16_t narrow[5];
        qsizetype at = 5;
        narrow[--at] = char16_t(u'0' + tenths % 10);
        narrow[--at] = u'.';
        tenths /= 10;
        do {
            narrow[--at] = char16_t(u'0' + tenths % 10);
            tenths /= 10;
        } while (tenths > 0);
        while (at > 0) narrow[--at] = u' ';
        return text::toWide(QStringView(narrow, 5));
    }
    const QString shown = text::format(value / 100.0, u"##0.0");
    return text::toWide(text::fitWidth(shown, 5, text::Align::Right));
}

void FillPastIndex(grid::CellGrid& grid, const CardBuild& card, const PastIndexFilters& filters,
                   bool detailView, const QColor& windowBack, ui::Messages& messages) {
    for (int n = 1; n <= kPastRunColumns; ++n) {
        const int col = n + 2;
        if (col >= grid.cols() || grid.rows() == 0) break;
        static constexpr const char16_t* kHeadings[] = {u" 1走前", u" 2走前", u" 3走前", u" 4走前",
                                                        u" 5走前", u" 6走前", u" 7走前", u" 8走前",
                                                        u" 9走前", u" 10走前"};
        static_assert(std::size(kHeadings) == kPastRunColumns);
        grid.setText(0, col, text::literal(kHeadings[n - 1]));
        grid.cell(0, col).align = Qt::AlignCenter;
        grid.setColWidth(col, detailView ? 900 : 750);  // a detailed cell's 芝2400 fits
    }
    std::optional<int> tolerance;
    if (filters.withinDistance) {
        tolerance = DistanceTolerance(filters.tolerance);
        if (!tolerance) messages.show(kNotNumber);
    }
    const PastRunArrays& p = card.pastRuns;
    const QString raceSurface = core::SurfaceText(card.trackCode);
    // Row 0 holds the headings, so runner r stands in row r + 1; a grid without rows gives -1 and
    // both passes do nothing.
    const int runners = std::min<int>(card.runnerCount, grid.rows() - 1);
    auto kept = [&](int r, int c) {
        const auto ru = static_cast<size_t>(r), cu = static_cast<size_t>(c);
        if (filters.sameSurface && core::SurfaceText(p.trackCodes[ru][cu]) != raceSurface)
            return false;
        // Both ends are inside: a race of 2000 with a tolerance of 200 keeps runs from 1800 to
        // 2200.
        if (tolerance) {
            const int d = p.distances[ru][cu];
            if (d < card.distance - *tolerance || d > card.distance + *tolerance) return false;
        }
        // An index of 0 stands for no run: it is neither counted nor shown.
        return p.indices[ru][cu] != 0;
    };

    KeptTable values{};
    int count = 0;
    for (int r = 0; r < runners; ++r)
        for (int c = 0; c < kPastRunColumns; ++c)
            if (kept(r, c)) {
                ++count;
                values[static_cast<size_t>(r)][static_cast<size_t>(c)] = static_cast<int16_t>(
                    text::roundHalfEven(p.indices[static_cast<size_t>(r)][static_cast<size_t>(c)]));
            }

    for (int r = 0; r < runners; ++r) {
        for (int c = 0; c < kPastRunColumns && c + 3 < grid.cols(); ++c) {
            grid::Cell& cell = grid.cell(r + 1, c + 3);
            // Reset for each runner cell, so a run that the filters now drop leaves neither text
            // nor shade behind.
            cell.back = windowBack;
            cell.text.clear();
            if (!kept(r, c)) continue;
            const auto ru = static_cast<size_t>(r), cu = static_cast<size_t>(c);
            const int v = values[ru][cu];
            const int rank = analysis::RankInGrid(runners - 1, kPastRunColumns - 1, v, values);
            // With 20 kept runs 5.0 > rank shades ranks 1 to 4; with 4 kept runs 1.0 > 1 fails and
            // nothing is shaded.
            if (count / 4.0 > rank) cell.back = rank == 1 ? kBestShade : kQuarterShade;
            const QString index = PastIndexText(v);
            if (!detailView) {
                cell.text = index;
                continue;
            }
            const QString surface = core::SurfaceText(p.trackCodes[ru][cu]);
            const QDate date = core::DateFromYmd(p.dates[ru][cu]);
            cell.text = core::VenueShortName(p.venueCodes[ru][cu]) +
                        date.toString(QStringLiteral("MM/dd")) + QStringLiteral("\r\n") +
                        surface.left(1) + QString::number(p.distances[ru][cu]) +
                        QStringLiteral("\r\n") + index;
        }
    }
}

}  // namespace ta::screens::racecard
