/*
 * Turns the rows of a payouts list into a two-row grid of averages. PayoutsOfList reads the rows
 * into plain structs, ComputeAveragePayouts sums and divides them, and BuildAveragePayoutsGrid
 * writes the text. The steps share no state, and an average without a divisor travels as an empty
 * optional until it becomes an empty cell.
 */
#include "screens/search/average_payouts.h"

#include "platform/db/snapshot.h"
#include "platform/text/text.h"

#include <cmath>

namespace ta::screens::search {
namespace {

// The caller picks the divisor by picking the method: for payouts 300 and 0, add leads to 300 / 2
// = 150, addPaid to 300 / 1 = 300.
struct Sum {
    double total = 0;
    long count = 0;
    void add(double value) {
        total += value;
        ++count;
    }
    void addPaid(double value) {
        if (value > 0) add(value);
    }
    std::optional<double> average() const {
        if (count <= 0) return std::nullopt;
        // 551 over 2 payouts is 275.5 and gives 275.
        return std::floor(total / double(count));
    }
};

double NumberOf(const QVariant& cell) {
    if (cell.isNull()) return 0;
    bool ok = false;
    const double value = cell.toDouble(&ok);
    if (ok) return value;
    // Text that QVariant cannot convert gets a second try here before it counts as 0.
    return text::toNumber(cell.toString()).value_or(0);
}

QString Written(const std::optional<double>& average) {
    return average ? text::format(*average, u"#,###,##0") : QString();
}

}  // namespace

AveragePayouts ComputeAveragePayouts(const std::vector<RacePayouts>& races) {
    Sum win, place, bracket, quinella, wide;
    for (const RacePayouts& r : races) {
        win.add(r.win);
        bracket.add(r.bracket);
        quinella.addPaid(r.quinella);
        for (double p : r.place) place.addPaid(p);
        for (double w : r.wide) wide.addPaid(w);
    }
    return {win.average(), place.average(), bracket.average(), quinella.average(), wide.average()};
}

std::vector<RacePayouts> PayoutsOfList(db::Snapshot& list) {
    std::vector<RacePayouts> races;
    const auto column = [&](const char16_t* name) {
        return list.columnIndex(QString::fromUtf16(name));
    };
    // The names are looked up once, before the loop. A negative index reads as 0 in every row, so
    // such a win column still adds to the divisor.
    const int win = column(u"単勝"), bracket = column(u"枠連"), quinella = column(u"馬連");
    const std::array<int, 3> place = {column(u"複勝1"), column(u"複勝2"), column(u"複勝3")};
    const std::array<int, 3> wide = {column(u"ﾜｲﾄﾞ1"), column(u"ﾜｲﾄﾞ2"), column(u"ﾜｲﾄﾞ3")};
    for (int row = 0; row < list.recordCount(); ++row) {
        const auto cell = [&](int c) { return c < 0 ? 0.0 : NumberOf(list.at(row, c)); };
        RacePayouts r;
        r.win = cell(win);
        r.bracket = cell(bracket);
        r.quinella = cell(quinella);
        for (size_t i = 0; i < 3; ++i) {
            r.place[i] = cell(place[i]);
            r.wide[i] = cell(wide[i]);
        }
        races.push_back(r);
    }
    list.moveFirst();
    return races;
}

AveragePayoutsGrid BuildAveragePayoutsGrid(const AveragePayouts& a) {
    AveragePayoutsGrid grid;
    grid.captions = {QString(),
                     QStringLiteral("単勝"),
                     QStringLiteral("複勝"),
                     QStringLiteral("枠連"),
                     QStringLiteral("馬連"),
                     QStringLiteral("ワイド")};
    // The cells must keep the order of the captions above, since only their position links the two
    // rows.
    grid.averages = {QStringLiteral("平均配当"), Written(a.win),      Written(a.place),
                     Written(a.bracket),         Written(a.quinella), Written(a.wide)};
    return grid;
}

}  // namespace ta::screens::search
