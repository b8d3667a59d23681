/*
 * Keeps a horse's best marks per listed distance and lays them out as a grid. A caller finds the
 * row with the lookup for the run's surface, passes that row's mark to TakeBestMark for each run,
 * and gives the ten marks to BestMarksGrid at the end. Marks and distances are paired by index
 * alone, so both must come from the same surface.
 */
#include "screens/profiles/distance_bests.h"

#include "platform/text/text.h"

#include <algorithm>

namespace ta::screens::profiles {
namespace {

// Only exact distances match: 1700 is row 5 on dirt but has no row on turf.
std::optional<size_t> RowIn(const std::array<int, 10>& list, int distance) {
    const auto it = std::find(list.begin(), list.end(), distance);
    if (it == list.end()) return std::nullopt;
    return static_cast<size_t>(it - list.begin());
}

// "####" and "###": digits only, an empty text for 0.
QString DigitsOrEmpty(int value) {
    return text::format(static_cast<int64_t>(value), u"####");
}

}  // namespace

std::optional<size_t> TurfDistanceRow(int distance) {
    return RowIn(kTurfDistances, distance);
}

std::optional<size_t> DirtDistanceRow(int distance) {
    return RowIn(kDirtDistances, distance);
}

// For time and last3f the smallest non-zero value wins: held 0, then runs of 945, 0 and 938 leave
// 945, 945 and 938. For the index the largest wins.
void TakeBestMark(BestMark& best, int time, int last3f, double index) {
    if (best.time == 0 || (time != 0 && time < best.time)) best.time = time;
    if (best.last3f == 0 || (last3f != 0 && last3f < best.last3f)) best.last3f = last3f;
    if (best.index == 0 || best.index < index) best.index = index;
}

QString BestIndexText(double index) {
    return text::format(index, u"###");
}

grid::CellGrid BestMarksGrid(const std::array<BestMark, 10>* bests,
                             const std::array<int, 10>& distances) {
    grid::CellGrid g(11, 4);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setText(0, 1, QStringLiteral("最高ﾀｲﾑ"));
    g.setText(0, 2, QStringLiteral("最高3F"));
    g.setText(0, 3, QStringLiteral("最高指数"));
    const int widths[] = {450, 780, 630, 830};
    for (int c = 0; c < 4; ++c) g.setColWidth(c, widths[c]);
    for (size_t r = 0; r < distances.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        g.setText(row, 0, QString::number(distances[r]));
        // Without marks the row keeps its distance heading and its value cells stay untouched.
        if (!bests) continue;
        const BestMark& b = (*bests)[r];
        g.setText(row, 1, DigitsOrEmpty(b.time));
        g.setText(row, 2, DigitsOrEmpty(b.last3f));
        g.setText(row, 3, BestIndexText(b.index));
        for (int c = 1; c < 4; ++c) g.cell(row, c).align = Qt::AlignRight | Qt::AlignVCenter;
    }
    return g;
}

}  // namespace ta::screens::profiles
