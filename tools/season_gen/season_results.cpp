#include "season_results.h"

#include "season_random.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ta::season {
namespace {

// Seconds per 200 m of an average horse on good going.
double SecondsPer200(const Race& race) {
    const double d = race.distance;
    if (race.jump) return 13.0 + 0.0002 * (d - 3000);
    double s = 11.4 + 0.00045 * (d - 1000);
    if (race.track >= 23) s += 0.55;
    // Better classes run faster.
    s -= 0.05 * race.klass + (race.grade != ' ' ? 0.08 : 0);
    static const double turfGoing[] = {0, 0.05, 0.12, 0.2};
    static const double dirtGoing[] = {0, -0.05, -0.08, -0.1};
    const int g = race.going - '0';
    s += race.track >= 23 && !race.jump ? dirtGoing[g] : turfGoing[g];
    return s;
}

int Corners(const Race& race) {
    if (race.jump || race.distance >= 1700) return 4;
    return race.distance >= 1500 ? 3 : 2;
}

// The margin to the horse in front, as the service codes it, from the gap in tenths.
void SetMargin(Run& run, int gap, double exactGap) {
    struct Step {
        int upTo;
        const char* code;
        const char* sub;
    };
    static const Step steps[] = {{1, "  ", "3"},  {2, "01", " "},  {3, "01", "3"},  {4, "02", " "},
                                 {5, "02", "3"},  {6, "03", " "},  {8, "03", "3"},  {10, "04", " "},
                                 {13, "05", " "}, {16, "06", " "}, {19, "07", " "}, {22, "08", " "},
                                 {26, "09", " "}};
    if (gap <= 0) {
        run.marginCode = QStringLiteral("  ");
        run.marginSub = exactGap < 0.03   ? QStringLiteral("0")
                        : exactGap < 0.06 ? QStringLiteral("1")
                                          : QStringLiteral("2");
        return;
    }
    for (const Step& s : steps)
        if (gap <= s.upTo) {
            run.marginCode = QString::fromLatin1(s.code);
            run.marginSub = QString::fromLatin1(s.sub);
            return;
        }
    run.marginCode = QStringLiteral("10");
    run.marginSub = QStringLiteral(" ");
}

// Laps of 200 m (the first shorter when the distance is not a multiple), summing to the
// winner's time.
std::vector<int> Laps(const Race& race, int winnerTenths, Random& rng) {
    const int full = race.distance / 200, rest = race.distance % 200;
    std::vector<double> shape;
    if (rest) shape.push_back(rest / 200.0 * 1.1);
    const double pace = rng.normal(0, 0.02);
    for (int i = 0; i < full; ++i) {
        double f = 1.0 + pace;
        if (i == 0 && !rest) f = 1.06;
        if (i == 1) f = 0.96;
        if (i >= full - 3) f = 0.975 - pace;
        shape.push_back(f);
    }
    const double total = std::accumulate(shape.begin(), shape.end(), 0.0);
    std::vector<int> laps;
    int sum = 0;
    for (double f : shape) {
        laps.push_back(static_cast<int>(std::lround(winnerTenths * f / total)));
        sum += laps.back();
    }
    // Rounding leftovers go to the middle laps, one tenth each.
    for (size_t i = laps.size() / 2; sum != winnerTenths; i = (i + 1) % laps.size()) {
        const int step = sum < winnerTenths ? 1 : -1;
        laps[i] += step;
        sum += step;
    }
    return laps;
}

int64_t RoundTo(double value, int64_t unit) {
    return std::llround(value / double(unit)) * unit;
}

struct Chances {
    std::vector<double> win;  // by runner slot, what the public thinks
};

double PairChance(const std::vector<double>& p, size_t a, size_t b) {
    return p[a] * p[b] / (1 - p[a]) + p[b] * p[a] / (1 - p[b]);
}

int OddsTimesTen(double chance, double payback, int floor, int ceiling) {
    const double odds = chance > 0 ? payback / chance : ceiling / 10.0;
    return std::clamp(static_cast<int>(std::lround(odds * 10)), floor, ceiling);
}

// Rank (1 = most popular) of each value, smaller values first; zeros take no rank.
std::vector<int> Ranks(const std::vector<int>& values) {
    std::vector<size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return values[a] < values[b]; });
    std::vector<int> rank(values.size(), 0);
    int r = 0;
    for (size_t i : order)
        if (values[i] > 0) rank[i] = ++r;
    return rank;
}

QString Two(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

int64_t WinnerPrize(const Race& race) {
    if (race.grade == '0') return 150000000;
    if (race.grade == '1') return 60000000;
    if (race.grade == '2') return 40000000;
    if (race.jump) return race.klass == kOpen ? 17000000 : 8000000;
    static const int64_t byClass[] = {7200000, 5600000, 8000000, 11200000, 15600000, 24000000};
    const int64_t base = byClass[race.klass];
    return race.name.isEmpty() ? base : base + base / 10;
}

}  // namespace

int BracketOf(int horseNumber, int runners) {
    if (runners <= 8) return horseNumber;
    // Brackets 1..8 hold `base` horses, the last `extra` of them one more.
    const int base = runners / 8, extra = runners % 8;
    const int singles = (8 - extra) * base;
    if (horseNumber <= singles) return (horseNumber - 1) / base + 1;
    return 8 - extra + (horseNumber - singles - 1) / (base + 1) + 1;
}

int QuinellaPairIndex(int a, int b) {
    // Pairs before first horse a: (a - 1) horses with 18 - k partners each.
    int index = 0;
    for (int k = 1; k < a; ++k) index += 18 - k;
    return index + (b - a - 1);
}

void SimulateRace(Race& race, const std::vector<int>& runners, const std::vector<Horse>& horses,
                  size_t jockeys, int jockeyGroup, Random& rng) {
    const int n = static_cast<int>(runners.size());
    const int year = race.date / 10000;
    const double per200 = SecondsPer200(race) + rng.normal(0, 0.05);
    const double raceSeconds = per200 * race.distance / 200.0;
    race.estimatedGood = TimeCodeOfTenths(
        int(std::lround((SecondsPer200(race) - (race.going - '0') * 0.0) * race.distance / 20.0)));
    race.estimatedBad =
        TimeCodeOfTenths(int(std::lround(SecondsPer200(race) * race.distance / 20.0)) + 15);

    // Card entries: horse numbers in the order drawn, a jockey of the day's group each.
    std::vector<int> order(runners);
    for (int i = n - 1; i > 0; --i) std::swap(order[size_t(i)], order[size_t(rng.uniform(0, i))]);
    std::vector<int> group;
    for (size_t j = size_t(jockeyGroup); j < jockeys; j += 3) group.push_back(int(j));
    race.runs.assign(static_cast<size_t>(n), Run{});
    for (int i = 0; i < n; ++i) {
        Run& run = race.runs[size_t(i)];
        const Horse& h = horses[size_t(order[size_t(i)])];
        run.horse = order[size_t(i)];
        run.number = i + 1;
        run.bracket = BracketOf(i + 1, n);
        const int k = rng.uniform(i, int(group.size()) - 1);
        std::swap(group[size_t(i)], group[size_t(k)]);
        run.jockey = group[size_t(i)];
        const int age = year - h.birthYear;
        int kg = race.jump ? 600 : age == 2 ? 550 : (race.raceType == '2' ? 570 : 580);
        if (h.sex == 1) kg -= 20;
        if (race.weightRule == u"02")
            kg = std::clamp(550 + int(std::lround(h.ability * 15)), 500, 590);
        run.weight = kg;
        run.bodyWeight = 440 + (h.code * 37) % 90 + rng.uniform(-3, 3) * 2;
        run.weightChange = rng.uniform(-5, 5) * 2;
        run.blinker = rng.chance(0.06) ? '1' : '2';
    }

    // The public's view: ability seen through noise.
    std::vector<double> belief(static_cast<size_t>(n));
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const Horse& h = horses[size_t(race.runs[size_t(i)].horse)];
        belief[size_t(i)] = std::exp(1.3 * (h.ability + rng.normal(0, 0.5)));
        sum += belief[size_t(i)];
    }
    for (double& b : belief) b /= sum;
    std::vector<int> winOdds(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        winOdds[size_t(i)] = OddsTimesTen(belief[size_t(i)], 0.8, 11, 99999);
    const std::vector<int> popularity = Ranks(winOdds);
    for (int i = 0; i < n; ++i) {
        Run& run = race.runs[size_t(i)];
        run.odds = winOdds[size_t(i)];
        run.interimOdds = std::clamp(int(std::lround(run.odds * rng.normal(1.0, 0.08))), 11, 99999);
        run.popularity = popularity[size_t(i)];
        if (run.popularity <= 5) run.mainMark = run.popularity - 1;
        if (run.popularity <= 5)
            run.cardMark = std::min(4, run.popularity - 1 + (rng.chance(0.3) ? 1 : 0));
    }

    // The race: each runner's time from its ability and the day's luck.
    std::vector<double> seconds(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Horse& h = horses[size_t(race.runs[size_t(i)].horse)];
        seconds[size_t(i)] =
            raceSeconds - (h.ability + rng.normal(0, 0.9)) * 0.35 * race.distance / 1000.0;
    }
    std::vector<size_t> finish(static_cast<size_t>(n));
    std::iota(finish.begin(), finish.end(), 0);
    std::stable_sort(finish.begin(), finish.end(),
                     [&](size_t a, size_t b) { return seconds[a] < seconds[b]; });
    const int winnerTenths = static_cast<int>(std::lround(seconds[finish[0]] * 10));
    int previous = winnerTenths;
    double previousExact = seconds[finish[0]];
    for (int place = 0; place < n; ++place) {
        Run& run = race.runs[finish[size_t(place)]];
        run.arrival = place + 1;
        run.tenths =
            std::max(previous, static_cast<int>(std::lround(seconds[finish[size_t(place)]] * 10)));
        run.timeCode = TimeCodeOfTenths(run.tenths);
        if (place == 0) {
            run.marginCode = QStringLiteral("  ");
            run.marginSub = QStringLiteral(" ");
        } else {
            SetMargin(run, run.tenths - previous, seconds[finish[size_t(place)]] - previousExact);
        }
        previous = run.tenths;
        previousExact = seconds[finish[size_t(place)]];
        run.serviceIndex =
            std::clamp(80 + race.klass * 4 - (run.tenths - winnerTenths) * 2, 0, 130);
    }

    // Corners: the early order drifts towards the finishing order.
    const int corners = Corners(race);
    std::vector<double> early(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        early[size_t(i)] =
            -horses[size_t(race.runs[size_t(i)].horse)].earlySpeed + rng.normal(0, 0.6);
    const std::vector<int> earlyRank = [&] {
        std::vector<int> scaled(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            scaled[size_t(i)] = int(std::lround((early[size_t(i)] + 10) * 1000));
        return Ranks(scaled);
    }();
    static const double weights[4] = {0.1, 0.25, 0.45, 0.7};
    for (int c = 4 - corners; c < 4; ++c) {
        std::vector<int> score(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double s = earlyRank[size_t(i)] * (1 - weights[c]) +
                             race.runs[size_t(i)].arrival * weights[c] + rng.normal(0, 0.8);
            score[size_t(i)] = int(std::lround((s + 20) * 1000)) * 32 + i;
        }
        const std::vector<int> rank = Ranks(score);
        std::vector<int> byPosition(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            race.runs[size_t(i)].corners[size_t(c)] = rank[size_t(i)];
            byPosition[size_t(rank[size_t(i)] - 1)] = race.runs[size_t(i)].number;
        }
        // The passing order, close pairs in a bracketed group.
        QString text;
        for (int p = 0; p < n; ++p) {
            if (p > 0) text += u',';
            if (p + 1 < n && rng.chance(0.2)) {
                text += QStringLiteral("(%1.%2.)")
                            .arg(byPosition[size_t(p)])
                            .arg(byPosition[size_t(p + 1)]);
                ++p;
            } else {
                text += QString::number(byPosition[size_t(p)]);
            }
        }
        race.cornerTexts[c] = text;
    }
    // Now and then a horse meets trouble at a corner: its position plus 40.
    if (rng.chance(0.05)) {
        Run& unlucky = race.runs[size_t(rng.uniform(0, n - 1))];
        unlucky.corners[3] += 40;
    }
    if (rng.chance(0.04))
        race.startIncident =
            QStringLiteral("(%1)出遅れ%2馬身").arg(Two(rng.uniform(1, n))).arg(rng.uniform(1, 3));

    // Laps and the three-furlong times.
    int first3 = 0, last3 = 0;
    if (!race.jump) {
        race.laps = Laps(race, winnerTenths, rng);
        const size_t k = race.laps.size();
        last3 = race.laps[k - 1] + race.laps[k - 2] + race.laps[k - 3];
        first3 = race.distance % 200 ? race.laps[0] + race.laps[1] + race.laps[2] + race.laps[3] / 2
                                     : race.laps[0] + race.laps[1] + race.laps[2];
    } else {
        first3 = int(std::lround(per200 * 30));
        last3 = int(std::lround(per200 * 30 * 1.05));
    }
    for (Run& run : race.runs) {
        const int behind = run.tenths - winnerTenths;
        const int earlyGap = ((run.corners[size_t(4 - corners)] % 40) - 1) * 2;
        run.first3f = std::clamp(first3 + earlyGap, 100, 999);
        run.last3f =
            std::clamp(last3 + behind - earlyGap + rng.uniform(-3, 3), last3 - 15, last3 + 80);
    }

    // Pools: win, bracket quinella, quinella; the payouts are the final odds.
    race.quinellaOdds.assign(153, 0);
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b)
            race.quinellaOdds[size_t(QuinellaPairIndex(a, b))] =
                OddsTimesTen(PairChance(belief, size_t(a - 1), size_t(b - 1)), 0.775, 11, 9999999);
    for (int a = 1; a <= 8; ++a)
        for (int b = a; b <= 8; ++b) {
            double chance = 0;
            for (int i = 1; i <= n; ++i)
                for (int j = i + 1; j <= n; ++j) {
                    const int x = BracketOf(i, n), y = BracketOf(j, n);
                    if ((x == a && y == b) || (x == b && y == a))
                        chance += PairChance(belief, size_t(i - 1), size_t(j - 1));
                }
            race.bracketOdds[size_t(a)][size_t(b)] =
                chance > 0 ? OddsTimesTen(chance, 0.775, 11, 99999) : 0;
        }
    const std::vector<int> quinellaRank = Ranks(race.quinellaOdds);
    std::vector<int> bracketFlat;
    for (int a = 1; a <= 8; ++a)
        for (int b = a; b <= 8; ++b) bracketFlat.push_back(race.bracketOdds[size_t(a)][size_t(b)]);
    const std::vector<int> bracketRank = Ranks(bracketFlat);

    const Run& first = race.runs[finish[0]];
    const Run& second = race.runs[finish[1]];
    const Run& third = race.runs[finish[2]];
    race.win = {{Two(first.number), first.odds * 10, 0}};
    for (const Run* r : {&first, &second, &third}) {
        const double placeOdds = 1.0 + (r->odds / 10.0 - 1.0) / 3.5;
        race.place.push_back(
            {Two(r->number), int(std::max<int64_t>(100, RoundTo(placeOdds * 100, 10))), 0});
    }
    const int ba = std::min(first.bracket, second.bracket),
              bb = std::max(first.bracket, second.bracket);
    int bracketIndex = 0;
    for (int a = 1; a < ba; ++a) bracketIndex += 9 - a;
    bracketIndex += bb - ba;
    race.bracket = {{QString::number(ba) + QString::number(bb),
                     race.bracketOdds[size_t(ba)][size_t(bb)] * 10,
                     bracketRank[size_t(bracketIndex)]}};
    const auto pair = [&](const Run& x, const Run& y) {
        const int a = std::min(x.number, y.number), b = std::max(x.number, y.number);
        return std::pair<QString, int>(Two(a) + Two(b), QuinellaPairIndex(a, b));
    };
    const auto [qText, qIndex] = pair(first, second);
    race.quinella = {{qText, race.quinellaOdds[size_t(qIndex)] * 10, quinellaRank[size_t(qIndex)]}};
    for (const auto& [x, y] : {std::pair{&first, &second}, {&first, &third}, {&second, &third}}) {
        const auto [text, index] = pair(*x, *y);
        const int wide = std::max(11, race.quinellaOdds[size_t(index)] * 10 / 32);
        race.wide.push_back({text, wide * 10, quinellaRank[size_t(index)]});
    }

    const int64_t prize = WinnerPrize(race);
    race.prize = {prize, RoundTo(prize * 0.4, 1000), RoundTo(prize * 0.25, 1000),
                  RoundTo(prize * 0.15, 1000), RoundTo(prize * 0.1, 1000)};
    race.addedMoney = race.klass == kOpen && !race.jump ? prize / 20 : 0;
}

}  // namespace ta::season
