#include "season_results.h"

#include "season_courses.h"
#include "season_random.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ta::season {
namespace {

// The spread of a runner's luck in a race (the scale of the largest of many draws).
constexpr double kRaceLuck = 1.2;
// The public leans its place money towards its fancied runners, a little beyond their chances.
constexpr double kPlaceLean = 1.2;

// How far (seconds per 1000 m) an average runner finishes behind the winner of its race.
constexpr double kWinnerGain = 0.75;

Surface SurfaceOf(const Race& race) {
    return race.jump ? Surface::Jump : race.track >= 23 ? Surface::Dirt : Surface::Turf;
}

// Seconds per 1000 m that the going adds (turf softening, dirt quickening when wet).
double GoingTerm(const Race& race) {
    static const double turfGoing[] = {0, 0.35, 0.9, 1.6};
    static const double dirtGoing[] = {0, -0.25, -0.5, -0.6};
    static const double jumpGoing[] = {0, 0.5, 1.2, 2.0};
    const int g = race.going - '0';
    const Surface surface = SurfaceOf(race);
    return surface == Surface::Dirt   ? dirtGoing[g]
           : surface == Surface::Turf ? turfGoing[g]
                                      : jumpGoing[g];
}

// The fastest a winner runs 1000 m on the race's course and going: a strong field makes a
// fast race, not a record one.
double FastestWinnerPace(const Race& race) {
    return WinnerPaceOnGood(SurfaceOf(race), race.distance) - 1.5 + std::min(0.0, GoingTerm(race));
}

// Seconds per 200 m of an average runner of the race: the JRA's usual winning pace of its
// course, slower for debutants, maidens and two-year-olds and faster for the better classes,
// turf slower on soft going and dirt faster on wet going.
double SecondsPer200(const Race& race) {
    const Surface surface = SurfaceOf(race);
    double per1000 = WinnerPaceOnGood(surface, race.distance) + kWinnerGain;
    static const double byClass[] = {1.5, 0.8, 0.35, 0, -0.25, -0.45};
    per1000 += race.jump ? (race.klass == kOpen ? 0 : 1.0) : byClass[race.klass];
    if (race.grade != ' ') per1000 -= 0.2;
    if (race.raceType == '1') per1000 += 0.5;
    return (per1000 + GoingTerm(race)) / 5;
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

int StarterCount(const Race& race) {
    return int(std::count_if(race.runs.begin(), race.runs.end(),
                             [](const Run& r) { return r.started(); }));
}

// The public's chances of each runner finishing within the first `places` and of each pair
// finishing within the first three, from its win chances (each next place among the runners
// left, as the win chances say), staked in that proportion, the place money leaning.
void StakePlaceAndWide(Race& race, const std::vector<double>& win, int places) {
    const size_t n = win.size();
    race.placeStakes.assign(n, 0);
    race.wideStakes.assign(153, 0);
    double placeSum = 0, wideSum = 0;
    for (size_t x = 0; x < n; ++x) {
        if (win[x] <= 0) continue;
        race.placeStakes[x] += win[x];
        for (size_t y = 0; y < n; ++y) {
            if (y == x || win[y] <= 0 || win[x] >= 1) continue;
            const double xy = win[x] * win[y] / (1 - win[x]);
            race.placeStakes[y] += xy;
            for (size_t z = 0; z < n; ++z) {
                const double left = 1 - win[x] - win[y];
                if (z == x || z == y || win[z] <= 0 || left <= 1e-12) continue;
                const double xyz = xy * win[z] / left;
                if (places >= 3) race.placeStakes[z] += xyz;
                const int a = int(x) + 1, b = int(y) + 1, c = int(z) + 1;
                for (const auto& [u, v] : {std::pair{a, b}, std::pair{a, c}, std::pair{b, c}})
                    race.wideStakes[size_t(QuinellaPairIndex(std::min(u, v), std::max(u, v)))] +=
                        xyz;
            }
        }
    }
    for (double& s : race.placeStakes) s = std::pow(s, kPlaceLean);
    for (double s : race.placeStakes) placeSum += s;
    for (double s : race.wideStakes) wideSum += s;
    for (double& s : race.placeStakes) s = placeSum > 0 ? s / placeSum : 0;
    for (double& s : race.wideStakes) s = wideSum > 0 ? s / wideSum : 0;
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

int64_t RoundTo(double value, int64_t unit) {
    return std::llround(value / double(unit)) * unit;
}

QString Digits(int n, int width) {
    return QStringLiteral("%1").arg(n, width, 10, QChar(u'0'));
}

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

namespace {

// Per runner: 取消 0.5 %, 除外 0.3 %, 中止 0.3 %, 失格 0.05 %, 降着 0.2 %; at most one
// runner of a race loses or changes its place, and at least five finish.
void DrawIncidents(Race& race, Random& rng) {
    static const std::pair<double, Abnormal> steps[] = {{0.005, Abnormal::Scratched},
                                                        {0.008, Abnormal::Excluded},
                                                        {0.011, Abnormal::PulledUp},
                                                        {0.0115, Abnormal::Disqualified},
                                                        {0.0135, Abnormal::Demoted}};
    const int n = static_cast<int>(race.runs.size());
    int finishers = n;
    bool placeChanged = false;
    for (Run& run : race.runs) {
        const double r = rng.real();
        Abnormal a = Abnormal::None;
        for (const auto& [upTo, kind] : steps)
            if (r < upTo) {
                a = kind;
                break;
            }
        const bool movesPlace = a == Abnormal::Disqualified || a == Abnormal::Demoted;
        const bool leaves =
            a == Abnormal::Scratched || a == Abnormal::Excluded || a == Abnormal::PulledUp;
        if ((movesPlace && placeChanged) || (leaves && finishers <= 5)) continue;
        placeChanged = placeChanged || movesPlace;
        if (leaves) --finishers;
        run.abnormal = a;
    }
}

// Official placings from the order of arrival: a 失格 runner loses its place, a 降着 runner
// goes behind the horse it hindered (one to three places behind it), a dead heat shares one.
void SetPlacings(Race& race, const std::vector<size_t>& finish, Random& rng) {
    std::vector<size_t> official;
    for (size_t i : finish)
        if (race.runs[i].abnormal != Abnormal::Disqualified) official.push_back(i);
    for (size_t q = 0; q < official.size(); ++q) {
        Run& demoted = race.runs[official[q]];
        if (demoted.abnormal != Abnormal::Demoted) continue;
        if (q + 1 == official.size()) {
            demoted.abnormal = Abnormal::None;  // nobody behind it to hinder
            break;
        }
        const size_t moved = official[q];
        const size_t hindered = std::min(official.size() - 1, q + size_t(rng.uniform(1, 3)));
        // After the erase the hindered horse stands at hindered - 1: insert right behind it.
        official.erase(official.begin() + std::ptrdiff_t(q));
        official.insert(official.begin() + std::ptrdiff_t(hindered), moved);
        break;
    }
    for (size_t k = 0; k < official.size(); ++k) {
        Run& run = race.runs[official[k]];
        const Run* before = k > 0 ? &race.runs[official[k - 1]] : nullptr;
        run.placing = before && before->arrival == run.arrival ? before->placing : int(k) + 1;
    }
}

}  // namespace

void SimulateRace(Race& race, const std::vector<int>& runners, const std::vector<Horse>& horses,
                  size_t jockeys, int jockeyGroup, Random& rng) {
    const int n = static_cast<int>(runners.size());
    const int year = race.date / 10000;
    const double per200 = SecondsPer200(race) + rng.normal(0, 0.03);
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
        // A handicap in half kilograms, as the handicapper writes it.
        if (race.weightRule == u"02")
            kg = std::clamp(int(std::lround((550 + h.ability * 15) / 5)) * 5, 500, 590);
        run.weight = kg;
        run.bodyWeight = 440 + (h.code * 37) % 90 + rng.uniform(-3, 3) * 2;
        run.weightChange = rng.uniform(-5, 5) * 2;
        run.blinker = rng.chance(0.06) ? '1' : '2';
    }
    DrawIncidents(race, rng);
    const int corners = Corners(race);
    // The corner after which a 中止 runner is gone (4: it stopped after the last one).
    std::vector<int> stopsAt(static_cast<size_t>(n), 4);
    for (int i = 0; i < n; ++i)
        if (race.runs[size_t(i)].abnormal == Abnormal::PulledUp)
            stopsAt[size_t(i)] = rng.uniform(4 - corners, 4);

    // The public's view: each runner's form on the day (its ability and the day's luck), and
    // the chances that form gives it of finishing first, the race's own luck aside. The interim
    // odds take the whole card, the final ones the runners that started.
    std::vector<double> belief(static_cast<size_t>(n)), form(static_cast<size_t>(n));
    double sum = 0, started = 0;
    for (int i = 0; i < n; ++i) {
        const Horse& h = horses[size_t(race.runs[size_t(i)].horse)];
        form[size_t(i)] = h.ability + rng.normal(0, 0.5);
        belief[size_t(i)] = std::exp(form[size_t(i)] / kRaceLuck);
        sum += belief[size_t(i)];
        if (race.runs[size_t(i)].started()) started += belief[size_t(i)];
    }
    std::vector<int> winOdds(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        Run& run = race.runs[size_t(i)];
        const int interim = OddsTimesTen(belief[size_t(i)] / sum, 0.8, 11, 99999);
        run.interimOdds = std::clamp(int(std::lround(interim * rng.normal(1.0, 0.08))), 11, 99999);
        belief[size_t(i)] = run.started() ? belief[size_t(i)] / started : 0;
        winOdds[size_t(i)] = run.started() ? OddsTimesTen(belief[size_t(i)], 0.8, 11, 99999) : 0;
    }
    const std::vector<int> popularity = Ranks(winOdds);
    for (int i = 0; i < n; ++i) {
        Run& run = race.runs[size_t(i)];
        run.odds = winOdds[size_t(i)];
        run.popularity = popularity[size_t(i)];
        if (run.popularity >= 1 && run.popularity <= 5) {
            run.mainMark = run.popularity - 1;
            run.cardMark = std::min(4, run.popularity - 1 + (rng.chance(0.3) ? 1 : 0));
        }
    }

    // The race: each runner's time from its form and the race's luck, whose spread (of the
    // largest of draws) makes the public's chances the runners' own, so that every pool pays
    // back what it keeps for the winners, whichever runners one backs. About one race in 150
    // has a dead heat, never together with a changed placing.
    std::vector<double> seconds(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Centred: the largest of draws lies 0.577 of its scale above the middle.
        const double luck = -kRaceLuck * std::log(-std::log(std::max(rng.real(), 1e-12)));
        seconds[size_t(i)] = raceSeconds - (form[size_t(i)] + luck - kRaceLuck * 0.5772156649) *
                                               0.25 * race.distance / 1000.0;
    }
    const double fastest = FastestWinnerPace(race) * race.distance / 1000.0;
    const double first = *std::min_element(seconds.begin(), seconds.end());
    if (first < fastest)
        for (double& s : seconds) s += fastest - first;
    std::vector<size_t> finish;
    for (size_t i = 0; i < size_t(n); ++i)
        if (race.runs[i].finished()) finish.push_back(i);
    std::stable_sort(finish.begin(), finish.end(),
                     [&](size_t a, size_t b) { return seconds[a] < seconds[b]; });
    const int finishers = static_cast<int>(finish.size());
    const bool placeChanged = std::any_of(race.runs.begin(), race.runs.end(), [](const Run& r) {
        return r.abnormal == Abnormal::Disqualified || r.abnormal == Abnormal::Demoted;
    });
    int deadHeat = -1;  // the second of the pair, in the finishing order
    if (rng.chance(1.0 / 150) && !placeChanged) {
        deadHeat = rng.uniform(1, std::min(4, finishers - 1));
        seconds[finish[size_t(deadHeat)]] = seconds[finish[size_t(deadHeat - 1)]];
    }
    const int winnerTenths = static_cast<int>(std::lround(seconds[finish[0]] * 10));
    int previous = winnerTenths;
    double previousExact = seconds[finish[0]];
    for (int place = 0; place < finishers; ++place) {
        Run& run = race.runs[finish[size_t(place)]];
        run.arrival = place == deadHeat ? race.runs[finish[size_t(place - 1)]].arrival : place + 1;
        run.tenths =
            std::max(previous, static_cast<int>(std::lround(seconds[finish[size_t(place)]] * 10)));
        run.timeCode = TimeCodeOfTenths(run.tenths);
        if (place == 0) {
            run.marginCode = QStringLiteral("  ");
            run.marginSub = QStringLiteral(" ");
        } else if (place == deadHeat) {
            run.marginCode = QStringLiteral("  ");
            run.marginSub = QStringLiteral("7");  // 同着
        } else {
            SetMargin(run, run.tenths - previous, seconds[finish[size_t(place)]] - previousExact);
        }
        previous = run.tenths;
        previousExact = seconds[finish[size_t(place)]];
        run.serviceIndex =
            std::clamp(80 + race.klass * 4 - (run.tenths - winnerTenths) * 2, 0, 130);
    }
    SetPlacings(race, finish, rng);

    // Corners: the early order drifts towards the finishing order; a 中止 runner stays in it
    // up to where it stopped, behind every finisher.
    const auto atCorner = [&](int i, int c) {
        return race.runs[size_t(i)].started() && c < stopsAt[size_t(i)];
    };
    std::vector<int> earlyRank;
    {
        std::vector<int> scaled(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            const double early =
                -horses[size_t(race.runs[size_t(i)].horse)].earlySpeed + rng.normal(0, 0.6);
            if (race.runs[size_t(i)].started())
                scaled[size_t(i)] = int(std::lround((early + 10) * 1000));
        }
        earlyRank = Ranks(scaled);
    }
    static const double weights[4] = {0.1, 0.25, 0.45, 0.7};
    for (int c = 4 - corners; c < 4; ++c) {
        std::vector<int> score(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            if (!atCorner(i, c)) continue;
            const int arrival =
                race.runs[size_t(i)].arrival ? race.runs[size_t(i)].arrival : finishers + 1;
            const double s =
                earlyRank[size_t(i)] * (1 - weights[c]) + arrival * weights[c] + rng.normal(0, 0.8);
            score[size_t(i)] = int(std::lround((s + 20) * 1000)) * 32 + i;
        }
        const std::vector<int> rank = Ranks(score);
        std::vector<int> byPosition;
        for (int i = 0; i < n; ++i) {
            race.runs[size_t(i)].corners[size_t(c)] = rank[size_t(i)];
            if (rank[size_t(i)] > 0) {
                if (byPosition.size() < size_t(rank[size_t(i)]))
                    byPosition.resize(size_t(rank[size_t(i)]));
                byPosition[size_t(rank[size_t(i)] - 1)] = race.runs[size_t(i)].number;
            }
        }
        // The passing order, close pairs in a bracketed group.
        QString text;
        const int m = static_cast<int>(byPosition.size());
        for (int p = 0; p < m; ++p) {
            if (p > 0) text += u',';
            if (p + 1 < m && rng.chance(0.2)) {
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
    // Now and then a horse meets trouble at the last corner: its position plus 40.
    if (rng.chance(0.05)) {
        Run& unlucky = race.runs[size_t(rng.uniform(0, n - 1))];
        if (unlucky.corners[3] > 0) unlucky.corners[3] += 40;
    }
    if (rng.chance(0.04)) {
        const Run& late = race.runs[finish[size_t(rng.uniform(0, finishers - 1))]];
        race.startIncident =
            QStringLiteral("(%1)出遅れ%2馬身").arg(Digits(late.number, 2)).arg(rng.uniform(1, 3));
    }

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
        const int firstCorner = run.corners[size_t(4 - corners)] % 40;
        const int earlyGap = (firstCorner - 1) * 2;
        const int luck = rng.uniform(-3, 3);
        if (firstCorner > 0) run.first3f = std::clamp(first3 + earlyGap, 100, 999);
        if (run.finished())
            run.last3f = std::clamp(last3 + (run.tenths - winnerTenths) - earlyGap + luck,
                                    last3 - 15, last3 + 80);
    }

    // Pools: win, bracket quinella, quinella of the runners that started; the payouts are
    // the final odds.
    race.quinellaOdds.assign(153, 0);
    for (int a = 1; a <= n; ++a)
        for (int b = a + 1; b <= n; ++b)
            if (belief[size_t(a - 1)] > 0 && belief[size_t(b - 1)] > 0)
                race.quinellaOdds[size_t(QuinellaPairIndex(a, b))] = OddsTimesTen(
                    PairChance(belief, size_t(a - 1), size_t(b - 1)), 0.775, 11, 9999999);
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
    StakePlaceAndWide(race, belief, StarterCount(race) >= 8 ? 3 : 2);
    PayOut(race);

    const int64_t prize = WinnerPrize(race);
    race.prize = {prize, RoundTo(prize * 0.4, 1000), RoundTo(prize * 0.25, 1000),
                  RoundTo(prize * 0.15, 1000), RoundTo(prize * 0.1, 1000)};
    race.addedMoney = race.klass == kOpen && !race.jump ? prize / 20 : 0;
}

}  // namespace ta::season
