/*
 * Builds the two odds triangles as plain cells, apart from the windows that render them. The Load
 * functions look up the racecourse name and place a shared table cursor on the race; the resulting
 * PoolRow hands fields by name to QuinellaOdds or BracketOdds. Both builders accept an empty
 * PoolRow and then return the bare triangle. UmarenResize is separate from the tables: it works
 * out the size and control places of the quinella window from numbers alone.
 */
#include "screens/racecard/odds/odds_tables.h"

#include "core/context/context.h"
#include "core/lookup/name_lookups.h"
#include "platform/text/text.h"

#include <algorithm>

namespace ta::screens::racecard {
namespace {

constexpr int kHeaderHeight = 200;
constexpr int kRowHeight = 240;  // the old grid's own row height
constexpr int kNumberWidth = 250, kOddsWidth = 800;

QString TwoDigits(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

grid::CellGrid Triangle(int rows, int cols) {
    grid::CellGrid g(rows, cols);
    g.setFixedRows(1);
    g.setRowHeight(0, kHeaderHeight);
    for (int r = 1; r < rows; ++r) g.setRowHeight(r, kRowHeight);
    // Columns go in pairs, a narrow one for the second number and a wide one for the odds, so
    // `cols` must be even.
    for (int c = 0; c < cols; c += 2) {
        g.setColWidth(c, kNumberWidth);
        g.setColWidth(c + 1, kOddsWidth);
    }
    return g;
}

void HeadNumber(grid::CellGrid& g, int col, int number) {
    grid::Cell& head = g.cell(0, col);
    head.text = QString::number(number);
    head.align = Qt::AlignCenter;
}

void RowNumber(grid::CellGrid& g, int row, int col, int number, const QColor& color) {
    grid::Cell& cell = g.cell(row, col);
    cell.text = QString::number(number);
    cell.align = Qt::AlignRight | Qt::AlignVCenter;
    cell.fore = color;
}

// Stored odds are ten times the odds; 0 and Null mean none.
int StoredOdds(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return 0;
    return value.toInt();
}

QColor OddsColor(double odds, const QColor& high) {
    // Exactly 10 is blue here and exactly 100 takes `high`.
    if (odds < 10) return kOddsRed;
    if (odds < 100) return kOddsBlue;
    return high;
}

PoolRow RowOf(const std::unique_ptr<db::TableCursor>& cursor, const OddsRaceKey& key) {
    if (!cursor || !cursor->seek({key.date, key.venue, key.raceNo})) return {};
    // The function keeps a reference to the cursor and reads whatever row it stands on. The cursor
    // must outlive it and must not be moved until the table is built.
    return [&cursor](const QString& field) { return cursor->value(field); };
}

}  // namespace

QString OddsCaptionRace(const OddsRaceKey& key, const QString& venueName) {
    return text::format(int64_t(key.date), u"####/##/##") + venueName +
           text::str(int64_t(key.raceNo)) + QStringLiteral("R");
}

OddsView QuinellaOdds(const QString& captionRace, const PoolRow& row,
                      const ScratchedFlags& scratched) {
    OddsView view{QStringLiteral("馬番連勝オッズ") + captionRace,
                  Triangle(kQuinellaRows, kQuinellaCols)};
    if (!row) return view;
    // The field is used as a flag here: the value 1 marks the odds as final, anything else as a
    // forecast.
    const bool final = StoredOdds(row(QStringLiteral("馬番連勝票数合計"))) == 1;
    view.caption = (final ? QStringLiteral("【確定】") : QStringLiteral("【予想】")) + view.caption;
    for (int a = 1; a <= 17; ++a) {
        // First number a owns the column pair 2a-2 and 2a-1, and the row is the distance b - a.
        // The pair 3 and 7 stands in row 4 with its number in column 4 and its odds in column 5.
        const int numberCol = 2 * a - 2, oddsCol = 2 * a - 1;
        HeadNumber(view.grid, oddsCol, a);
        for (int b = a + 1; b <= 18; ++b) {
            const int r = b - a;
            RowNumber(view.grid, r, numberCol, b, kButtonText);
            grid::Cell& cell = view.grid.cell(r, oddsCol);
            cell.align = Qt::AlignRight | Qt::AlignVCenter;
            cell.fore = kButtonText;
            // The second number is already written, so a skipped pair keeps its label beside an
            // empty odds cell.
            if (scratched[size_t(a)] == 1 || scratched[size_t(b)] == 1) continue;
            // Both numbers take two digits in the field name, so 3 and 7 end it with 0307. A
            // stored 123 shows as 12.3.
            const int v =
                StoredOdds(row(QStringLiteral("馬番連勝票数") + TwoDigits(a) + TwoDigits(b)));
            if (v == 0) continue;
            const double odds = v / 10.0;
            cell.text = text::format(odds, u"######.0");
            cell.fore = OddsColor(odds, kButtonText);
        }
    }
    return view;
}

OddsView BracketOdds(const QString& captionRace, const PoolRow& row) {
    OddsView view{QStringLiteral("枠番連勝式オッズ"), Triangle(kBracketRows, kBracketCols)};
    if (!row) return view;
    const bool final = StoredOdds(row(QStringLiteral("単勝票数合計"))) == 1;
    view.caption = (final ? QStringLiteral("【確定】") : QStringLiteral("【予想】")) +
                   QStringLiteral("枠番連勝オッズ") + captionRace;
    for (int a = 1; a <= 8; ++a) {
        const int numberCol = 2 * a - 2, oddsCol = 2 * a - 1;
        HeadNumber(view.grid, oddsCol, a);
        for (int b = a; b <= 8; ++b) {
            // A bracket can pair with itself, so b starts at a and the row is one more than the
            // distance: 3 with 3 stands in row 1, 3 with 7 in row 5.
            const int r = b - a + 1;
            RowNumber(view.grid, r, numberCol, b, kBlack);
            grid::Cell& cell = view.grid.cell(r, oddsCol);
            cell.align = Qt::AlignRight | Qt::AlignVCenter;
            const int v = StoredOdds(row(QStringLiteral("枠連票数%1%2").arg(a).arg(b)));
            // Tested before the division by ten, which would turn the mark into odds of 9999.9.
            if (v == 99999) {
                // The pool's mark for a pair beyond the board: shown as the top value, in
                // the grid's own colour.
                cell.text = QStringLiteral("999.9");
                continue;
            }
            cell.fore = kBlack;
            if (v == 0) continue;
            const double odds = v / 10.0;
            cell.text = text::format(odds, u"####.0");
            cell.fore = OddsColor(odds, kBlack);
        }
    }
    return view;
}

OddsView LoadQuinellaOdds(const OddsRaceKey& key, const ScratchedFlags& scratched) {
    const QString race = OddsCaptionRace(key, core::VenueNameFromCode(key.venue).toString());
    return QuinellaOdds(race, RowOf(core::Votes3Table, key), scratched);
}

OddsView LoadBracketOdds(const OddsRaceKey& key) {
    const QString race = OddsCaptionRace(key, core::VenueNameFromCode(key.venue).toString());
    return BracketOdds(race, RowOf(core::Votes1Table, key));
}

UmarenLayout UmarenResize(FrameState state, int width, int height) {
    UmarenLayout layout{width, height};
    // A minimised frame keeps its size, and placeControls stays false so that the controls are not
    // moved.
    if (state == FrameState::Minimised) return layout;
    if (state == FrameState::Normal) {
        if (layout.height != 5200) layout.height = 5200;
        if (layout.width < 7000) layout.width = 7000;
    }
    // The normal state has been brought above both limits by now, so only a maximised frame can
    // fail here. At 8670 by 5200 the grid gets 8420 by 4300 and the button stands at left 6795,
    // top 4350.
    if (layout.width >= 7000 && layout.height >= 5000) {
        layout.placeControls = true;
        layout.gridHeight = std::min(layout.height - 800, 4300);
        layout.gridWidth = layout.width - 250;
        layout.closeTop = layout.height - 850;
        layout.closeLeft = layout.width - 1875;
    }
    return layout;
}

}  // namespace ta::screens::racecard
