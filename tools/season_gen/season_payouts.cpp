#include "season_results.h"

#include <algorithm>
#include <cmath>

namespace ta::season {
namespace {

using Placed = std::vector<const Run*>;
using Pairs = std::vector<std::pair<const Run*, const Run*>>;

// The runners placed `last` or better, by placing and then horse number.
Placed Within(const Placed& placed, int last) {
    Placed out;
    for (const Run* r : placed)
        if (r->placing <= last) out.push_back(r);
    return out;
}

// A pool paid on more combinations than usual shares out among them.
int Shared(int64_t yen, size_t usual, size_t paid) {
    if (paid <= usual) return static_cast<int>(yen);
    return static_cast<int>(
        std::max<int64_t>(100, RoundTo(double(yen) * double(usual) / double(paid), 10)));
}

// The pairs of the first two: the winners among themselves after a dead heat for first, else
// the winner with each runner placed second.
Pairs FirstTwo(const Placed& placed) {
    const Placed winners = Within(placed, 1);
    Pairs pairs;
    if (winners.size() >= 2) {
        for (size_t i = 0; i < winners.size(); ++i)
            for (size_t j = i + 1; j < winners.size(); ++j)
                pairs.push_back({winners[i], winners[j]});
        return pairs;
    }
    for (const Run* r : Within(placed, 2))
        if (r->placing == 2) pairs.push_back({winners.at(0), r});
    return pairs;
}

// Pairs within the first three; two runners sharing a place count only when both of the
// places they share lie within the three.
Pairs FirstThree(const Placed& placed) {
    const Placed top = Within(placed, 3);
    Pairs pairs;
    for (size_t i = 0; i < top.size(); ++i)
        for (size_t j = i + 1; j < top.size(); ++j)
            if (top[i]->placing != top[j]->placing || top[i]->placing + 1 <= 3)
                pairs.push_back({top[i], top[j]});
    return pairs;
}

// What a pool keeps for the winners after the take: 80 % of the place pool, 77.5 % of the
// wide pool.
constexpr double kPlacePool = 0.8, kWidePool = 0.775;

// A pool paid on several winning combinations: each gets its stake back and an equal part
// of what is left, per 100 yen staked on it, cut to 10 yen and never below 100.
int PoolPayout(double pool, const std::vector<double>& winningStakes, double stake) {
    double staked = 0;
    for (double s : winningStakes) staked += s;
    if (stake <= 0) return 100;
    const double profit = (pool - staked) / double(winningStakes.size());
    const double yen = 100 * (1 + profit / stake);
    return static_cast<int>(std::clamp<int64_t>(int64_t(yen / 10) * 10, 100, 9999990));
}

int BracketPairIndex(int a, int b) {
    int index = 0;
    for (int k = 1; k < a; ++k) index += 9 - k;
    return index + b - a;
}

}  // namespace

void PayOut(Race& race) {
    Placed placed;
    int starters = 0;
    for (const Run& r : race.runs) {
        if (r.placing > 0) placed.push_back(&r);
        if (r.started()) ++starters;
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Run* a, const Run* b) { return a->placing < b->placing; });
    const std::vector<int> quinellaRank = Ranks(race.quinellaOdds);
    std::vector<int> bracketFlat;
    for (int a = 1; a <= 8; ++a)
        for (int b = a; b <= 8; ++b) bracketFlat.push_back(race.bracketOdds[size_t(a)][size_t(b)]);
    const std::vector<int> bracketRank = Ranks(bracketFlat);

    race.win.clear();
    race.place.clear();
    race.bracket.clear();
    race.quinella.clear();
    race.wide.clear();
    const Placed winners = Within(placed, 1);
    for (const Run* w : winners)
        race.win.push_back(
            {Digits(w->number, 2), Shared(int64_t(w->odds) * 10, 1, winners.size()), 0});
    const int places = starters >= 8 ? 3 : 2;
    const Placed placeRuns = Within(placed, places);
    std::vector<double> placeWinning;
    for (const Run* r : placeRuns) placeWinning.push_back(race.placeStakes[size_t(r->number - 1)]);
    for (size_t k = 0; k < placeRuns.size(); ++k)
        race.place.push_back({Digits(placeRuns[k]->number, 2),
                              PoolPayout(kPlacePool, placeWinning, placeWinning[k]), 0});

    const Pairs firstTwo = FirstTwo(placed);
    std::vector<std::pair<int, int>> brackets;
    for (const auto& [x, y] : firstTwo) {
        const std::pair<int, int> b = std::minmax(x->bracket, y->bracket);
        if (std::find(brackets.begin(), brackets.end(), b) == brackets.end()) brackets.push_back(b);
    }
    for (const auto& [ba, bb] : brackets)
        race.bracket.push_back(
            {QString::number(ba) + QString::number(bb),
             Shared(int64_t(race.bracketOdds[size_t(ba)][size_t(bb)]) * 10, 1, brackets.size()),
             bracketRank[size_t(BracketPairIndex(ba, bb))]});
    const auto pair = [&](const Run& x, const Run& y) {
        const int a = std::min(x.number, y.number), b = std::max(x.number, y.number);
        return std::pair<QString, int>(Digits(a, 2) + Digits(b, 2), QuinellaPairIndex(a, b));
    };
    for (const auto& [x, y] : firstTwo) {
        const auto [text, index] = pair(*x, *y);
        race.quinella.push_back(
            {text, Shared(int64_t(race.quinellaOdds[size_t(index)]) * 10, 1, firstTwo.size()),
             quinellaRank[size_t(index)]});
    }
    const Pairs firstThree = FirstThree(placed);
    std::vector<double> wideWinning;
    for (const auto& [x, y] : firstThree)
        wideWinning.push_back(race.wideStakes[size_t(pair(*x, *y).second)]);
    for (size_t k = 0; k < firstThree.size(); ++k) {
        const auto [text, index] = pair(*firstThree[k].first, *firstThree[k].second);
        race.wide.push_back({text, PoolPayout(kWidePool, wideWinning, wideWinning[k]),
                             quinellaRank[size_t(index)]});
    }
}

int AbnormalTableCode(Abnormal abnormal) {
    switch (abnormal) {
        case Abnormal::None:
            return 0;
        case Abnormal::Scratched:
            return 1;
        case Abnormal::Excluded:
            return 2;
        case Abnormal::PulledUp:
            return 4;
        case Abnormal::Disqualified:
            return 7;
        case Abnormal::Demoted:
            return 5;
    }
    return 0;
}

const std::vector<std::pair<int, const char*>>& AbnormalCodeTable() {
    // 1 to 3 never started (the readers count no run for them), 4 started and has no placing,
    // 5 and 7 crossed the line.
    static const std::vector<std::pair<int, const char*>> table = {
        {0, ""}, {1, "取消"}, {2, "除外"}, {3, "競走除外"}, {4, "中止"}, {5, "降着"}, {7, "失格"}};
    return table;
}

QString AbnormalCodeName(int code) {
    for (const auto& [c, name] : AbnormalCodeTable())
        if (c == code) return QString::fromUtf8(name);
    return {};
}

ServiceAbnormal ServiceAbnormalOf(Abnormal abnormal) {
    switch (abnormal) {
        case Abnormal::None:
            return {"0", "00"};
        case Abnormal::Scratched:
            return {"1", "00"};
        case Abnormal::Excluded:
            return {"6", "00"};
        case Abnormal::PulledUp:
            return {"4", "00"};
        case Abnormal::Disqualified:
            return {"0", "36"};  // the class stays normal, the sub-code says 失格
        case Abnormal::Demoted:
            return {"0", "32"};  // the class stays normal, the sub-code says 降着
    }
    return {"0", "00"};
}

}  // namespace ta::season
