/*
 * Rates a horse from its earlier runs. RatePastRun turns one past run into a rating; two averages
 * and EstimateTimeIndex then condense a RunnerHistorySet into a single figure each, and two
 * lookups fetch pace and gate values from tables. In the history arrays slot 0 is the race being
 * judged and slots 1 to 3 are the runs before it, newest first; an index or rating of 0 means
 * there is none. Both time index figures go through BlendRecentIndices. EstimateTimeIndex also
 * writes grades and jockey fields back into the set, so JockeyWinRate and the best indices must be
 * filled before it runs.
 */
#include "analysis/history/evaluation.h"

#include "analysis/history/runner_history.h"
#include "analysis/jockey_rate.h"
#include "analysis/pass_memo.h"
#include "core/context/context.h"
#include "core/convert/code_texts.h"
#include "core/convert/dates.h"
#include "core/rating/time_index.h"
#include "core/schema/fields.h"
#include "platform/text/text.h"
#include "platform/ui/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ta::analysis {

namespace {

// Exactly 85 days still counts as no layoff for the current race, while a gap of 85 days between
// two past runs already counts as a rest in RecentRaceIndexAverage.
constexpr int kLayoffDays = 85;
const QString kTurf = QStringLiteral(u"芝");
const QString kDirt = QStringLiteral(u"ダート");
const QString kJumps = QStringLiteral(u"障害");

int32_t nearest(double value) {
    return static_cast<int32_t>(text::roundHalfEven(value));
}

QString surfaceOf(int trackCode) {
    return core::SurfaceText(trackCode);
}

// The longer the break, the more a horse is marked down: by the race index (100 per band) or
// the time index (600 and up).
int layoffBand(int days) {
    // Band 0 is not free of charge, since the callers add their own base once the layoff passes 85
    // days. A break of 170 days is band 2 and costs 300 on the race index (100 * (1 + 2)) and 800
    // on the time index (600 + 200).
    if (days >= 360) return 3;
    if (days >= 160) return 2;
    if (days >= 130) return 1;
    return 0;
}

// The month of a stored day as its two digits give it.
int MonthOfYmd(int32_t ymd) {
    // 20240315 / 100 is 202403, and % 100 leaves 3. Values that are not eight digits long take the
    // text route, where text without a number gives 0.
    if (ymd >= 10000000 && ymd <= 99999999) return ymd / 100 % 100;
    return int(text::toInteger(core::MonthFromYmd(ymd)).value_or(0));
}

// A pass reads the race symbols' classes once; outside one the table is sought each time.
int16_t ClassBaseOfRun(int trackCode, int raceTypeCode, int& condition, QStringView symbolCode,
                       int gradeCode, int32_t raceDate, ui::Messages& messages) {
    PassMemoTables* memo = ActivePassMemo();
    if (!memo)
        return core::GetClassBaseValue(trackCode, raceTypeCode, condition, symbolCode, gradeCode,
                                       core::MonthFromYmd(raceDate), messages);
    const QHash<QString, int>& classes = RaceSymbolClasses(*memo);
    // A symbol missing from the memo's table shows the message and is still rated, with class 0.
    // The lookup uses the case-folded symbol, so the table's keys have to be folded too.
    int symbolClass = 0;
    if (const auto found = classes.constFind(symbolCode.toString().toCaseFolded());
        found != classes.cend())
        symbolClass = *found;
    else
        messages.show(QStringLiteral("err"));
    return core::ClassBaseValue(trackCode, raceTypeCode, condition, symbolClass, gradeCode,
                                MonthOfYmd(raceDate), messages);
}

// A value of 展開 or 馬番順 by its key, sought once while a memo is alive: a screen's memo keeps
// what it found, and what it did not, for the next runner and the next card.
template <typename Seek>
std::optional<float> SoughtFlowValue(PassMemoTables* memo,
                                     QHash<qint64, std::optional<float>> PassMemoTables::*sought,
                                     qint64 key, const Seek& seek) {
    // Without a memo, or with a negative key, nothing is cached and the table is sought on each
    // call.
    if (!memo || key < 0) return seek();
    QHash<qint64, std::optional<float>>& values = memo->*sought;
    if (const auto it = values.constFind(key); it != values.cend()) return *it;
    // An empty result is stored as well, so a row that does not exist is sought only once per
    // memo.
    return *values.insert(key, seek());
}

}  // namespace

// Positive when toYmd is the later day, so callers pass the older run first.
int DaysBetween(int32_t fromYmd, int32_t toYmd) {
    return static_cast<int>(core::DateFromYmd(fromYmd).daysTo(core::DateFromYmd(toYmd)));
}

bool ComparableToRun(const RunnerHistorySet& h, int k) {
    // Within 300 either way, or both at 2200 and beyond: 2200 and 3600 compare, 1600 and 2000 do
    // not. The surface must match as well.
    const int d0 = h.RunDistance[0];
    const int dk = RunSlot(h.RunDistance, k);
    const bool nearDistance = std::abs(d0 - dk) <= 300 || (d0 >= 2200 && dk >= 2200);
    return nearDistance && surfaceOf(h.RunTrackCode[0]) == surfaceOf(RunSlot(h.RunTrackCode, k));
}

int32_t BlendRecentIndices(const RunnerHistorySet& h, int32_t x1, int32_t x2, int32_t x3) {
    // Taken before off days are struck out below, which replace a low value with -1. From there on
    // 0 means no index and a negative value means an off day; both stay out of the mean, but only
    // the off day costs points.
    const int32_t best = std::max({x1, x2, x3});

    // One value far below the mean of the others is an off day, not form.
    if (x1 != 0 && x2 != 0 && x3 != 0) {
        // Only the single lowest value is tested against the mean of the other two. With 5000,
        // 3500 and 4800, x2 lies 1400 below 4900 and becomes -1.
        if (x1 < x2 && x1 < x3) {
            if ((x2 + x3) / 2.0 - x1 > 1000) x1 = -1;
        } else if (x2 < x1 && x2 < x3) {
            if ((x1 + x3) / 2.0 - x2 > 1000) x2 = -1;
        } else if ((x1 + x2) / 2.0 - x3 > 1000) {
            x3 = -1;
        }
    } else if (x1 != 0 && x2 != 0 && x3 == 0) {
        // With just the two newest present, each is compared directly with the other.
        if (x1 - x2 > 1000) x2 = -1;
        if (x2 - x1 > 1000) x1 = -1;
    }

    int64_t sum = 0;
    int kept = 0;
    for (int32_t x : {x1, x2, x3}) {
        if (x > 0) {
            sum += x;
            ++kept;
        }
    }
    const int32_t mean = kept == 0 ? 0 : nearest(static_cast<double>(sum) / kept);

    // With three or more runs the estimate starts halfway between best and mean, then moves a
    // third of the way towards the newest index. Continuing 5000, -1, 4800 with no layoff: the
    // mean is 4900, e becomes 4950, then 4967. After a layoff the newest index may only raise e,
    // not lower it.
    int32_t e = best;
    if (h.RunCount >= 3 && best > 0) e = nearest(best - (best - mean) / 2.0);
    if (x1 > 0 && e > 0 && (h.DaysSinceLastRun <= kLayoffDays || x1 > e)) {
        e = nearest(e + (x1 - e) / 3.0);
    }
    // An off day costs points only while the horse is in regular work, and more when that run
    // resembled today's race. The older the run, the smaller the cost; the third counts only if it
    // is comparable.
    if (h.DaysSinceLastRun <= kLayoffDays) {
        if (x1 < 0) e -= ComparableToRun(h, 1) ? 600 : 300;
        if (x2 < 0 && DaysBetween(h.RunDate[2], h.RunDate[1]) <= kLayoffDays) {
            e -= ComparableToRun(h, 2) ? 300 : 100;
        }
        if (x3 < 0 && DaysBetween(h.RunDate[3], h.RunDate[2]) <= kLayoffDays &&
            ComparableToRun(h, 3)) {
            e -= 200;
        }
    }
    // With two or more recent wins the newest index is a floor for the result.
    if (h.RecentWins >= 2 && e < x1) e = x1;
    return e;
}

// Grades how the best index stands against the estimate: 0 no best, 1 at least equal, 2 less than
// 300 short, 3 from 300 to 599 short, 4 further back. For an estimate of 4000, 3701 gives 2, 3700
// gives 3 and 3400 gives 4.
uint8_t FormGrade(int32_t best, int32_t estimate) {
    if (best == 0) return 0;
    if (best >= estimate) return 1;
    if (best > estimate - 300) return 2;
    if (best > estimate - 600) return 3;
    return 4;
}

// c holds the style of three runs, 0 for none, and s their scores. Runs that share a style decide
// the result and the odd one out is ignored: styles 2, 1, 2 with scores 40, 70, 51 give 45.5,
// while styles 1, 2, 1 would give 51.
float RunningStyleMeanOf(const std::array<int, 3>& c, const std::array<int, 3>& s) {
    const int nonZero = (c[0] != 0) + (c[1] != 0) + (c[2] != 0);
    // A front runner is judged by its best showing, the others by their average.
    auto pair = [&](int a, int b) -> float {
        if (c[a] == 1) return static_cast<float>(std::max(s[a], s[b]));
        return static_cast<float>((s[a] + s[b]) / 2.0);
    };
    const auto meanOfThree = [&] { return static_cast<float>((s[0] + s[1] + s[2]) / 3.0); };
    if (nonZero == 0) return 0;
    if (nonZero == 1) {
        for (int i = 0; i < 3; ++i)
            if (c[i] != 0) return static_cast<float>(s[i]);
    }
    // At least two styles are present from here on, so an equal pair cannot be two missing ones.
    // The single-style case above must stay ahead of these tests for that to hold.
    if (c[0] == c[1] && c[1] == c[2]) {
        return c[0] == 1 ? static_cast<float>(std::max({s[0], s[1], s[2]})) : meanOfThree();
    }
    if (c[0] == c[1]) return pair(0, 1);
    if (c[0] == c[2]) return pair(0, 2);
    if (c[1] == c[2]) return pair(1, 2);
    if (nonZero == 3) return meanOfThree();
    // One run without a style and two that differ: their mean, rounded down.
    int sum = 0;
    for (int i = 0; i < 3; ++i)
        if (c[i] != 0) sum += s[i];
    return static_cast<float>(std::floor(sum / 2.0));
}

// Blends the central indices alone, without the layoff, form and jockey adjustments that
// EstimateTimeIndex makes.
int32_t RecentTimeIndexAverage(const RunnerHistorySet& h) {
    const auto& r = h.RecentCentralIndices;
    if (r[0] == 0 && r[1] == 0 && r[2] == 0) return 0;
    return BlendRecentIndices(h, r[0], r[1], r[2]);
}

int32_t RecentRaceIndexAverage(const RunnerHistorySet& h, ui::Messages& messages) {
    // The newest central rating that is not 0 is the starting point; the later steps only adjust
    // it.
    int p = 0;
    while (p < kRecentCentralRuns && h.RecentCentralRatings[p] == 0) ++p;
    if (p == kRecentCentralRuns) return 0;
    int32_t a = h.RecentCentralRatings[p];
    const int rated = p + 1;  // run numbers, whatever runs the ratings came from

    // Each of the newest runs without a class rating costs 200, stopping at the first that has
    // one: two such runs cost 400.
    for (int k = 1; k <= 3 && h.RunClassRating[k] == 0; ++k) a -= 200;
    if (a == 0) return 0;

    if (h.RunCount >= 2 && h.DaysSinceLastRun > kLayoffDays) {
        a -= 100 * (1 + layoffBand(h.DaysSinceLastRun));
    }
    // A rest before the rated run freshens the horse.
    if (DaysBetween(RunSlot(h.RunDate, rated + 1), RunSlot(h.RunDate, rated)) >= kLayoffDays) {
        a += 300;
    } else if (DaysBetween(RunSlot(h.RunDate, rated + 2), RunSlot(h.RunDate, rated + 1)) >=
               kLayoffDays) {
        a += 200;
    }
    // Only exactly two or three wins earn this bonus.
    if (h.RecentWins == 2) a += 200;
    if (h.RecentWins == 3) a += 300;

    const bool wonRated = RunSlot(h.RunArrivalOrder, rated) == 1;
    const int kind0 = h.RunRaceTypeCode[0];
    // A lightly raced winner, with at most two runs, gains 300 when today's condition differs from
    // the one it won under.
    if (h.RunConditionCode[0] != RunSlot(h.RunConditionCode, rated) && wonRated &&
        (kind0 <= 12 || kind0 == 21 || kind0 == 22) && h.RunCount <= 2) {
        a += 300;
    }
    const QString ratedSurface = surfaceOf(RunSlot(h.RunTrackCode, rated));
    if (wonRated) {
        // The winning margin counts half on turf, and scaled by 0.75 or 0.4 before halving on dirt
        // and over jumps. A margin of 40 adds 120, 115 or 108, including the flat 100 for the win.
        const double m = RunSlot(h.RunMargin, rated);
        if (ratedSurface == kTurf) {
            a = nearest(a + m / 2 + 100);
        } else if (ratedSurface == kDirt) {
            a = nearest(a + m * 0.75 / 2 + 100);
        } else if (ratedSurface == kJumps) {
            a = nearest(a + m * 0.4 / 2 + 100);
        } else {
            messages.show(QStringLiteral("err"));
        }
    }
    // A horse entered over jumps with no jump race among the rated run and the two before it is
    // marked down by 900 to 1700. The size follows the condition of its newest run, which need not
    // be the rated one.
    if (surfaceOf(h.RunTrackCode[0]) == kJumps) {
        bool jumpedBefore = false;
        for (int k = rated; k <= rated + 2; ++k)
            jumpedBefore = jumpedBefore || surfaceOf(RunSlot(h.RunTrackCode, k)) == kJumps;
        if (!jumpedBefore) {
            const int c = h.RunConditionCode[1];
            if (c == 999)
                a -= 1700;
            else if (c >= 13 && c <= 18)
                a -= 1500;
            else if (c >= 7 && c <= 12)
                a -= 1300;
            else if (c >= 3 && c <= 6)
                a -= 1100;
            else
                a -= 900;
        }
    }
    const int points = core::JockeyPointsFromWinRate(h.JockeyWinRate, messages);
    const int rate = h.JockeyWinRate;
    // The surface is that of the rated run, not today's. The full points count from top upwards,
    // points less 300 in the 1000 below it, and nothing under that: a rate of 1500 falls in the
    // middle band on the flat and gets nothing over jumps.
    const int top = ratedSurface == kJumps ? 3000 : 2000;
    if (rate >= top) {
        a += points;
    } else if (rate >= top - 1000) {
        a += points - 300;
    }
    return a;
}

int32_t EstimateTimeIndex(RunnerHistorySet& h, ui::Messages& messages) {
    // Cleared first, so that the early return and an estimate of 0 or less leave no grades from an
    // earlier call.
    h.SurfaceFormGrade = 0;
    h.DistanceFormGrade = 0;

    // One own index among the last three runs is enough to use all three slots, zeros included.
    // Own and central indices are not mixed.
    const bool ownRuns = h.RunTimeIndex[1] != 0 || h.RunTimeIndex[2] != 0 || h.RunTimeIndex[3] != 0;
    const int32_t x1 = ownRuns ? h.RunTimeIndex[1] : h.RecentCentralIndices[0];
    const int32_t x2 = ownRuns ? h.RunTimeIndex[2] : h.RecentCentralIndices[1];
    const int32_t x3 = ownRuns ? h.RunTimeIndex[3] : h.RecentCentralIndices[2];
    if (x1 == 0 && x2 == 0 && x3 == 0) return 0;

    int32_t e = BlendRecentIndices(h, x1, x2, x3);
    if (h.RunCount >= 2 && h.DaysSinceLastRun > kLayoffDays) {
        e -= 600 + 100 * layoffBand(h.DaysSinceLastRun);
    }

    // The deductions go to c while both grades are measured against e, so a poor surface grade
    // cannot alter the distance grade.
    int32_t c = e;
    if (e > 0) {
        h.SurfaceFormGrade = FormGrade(h.BestIndexSameSurface, e);
        h.DistanceFormGrade = FormGrade(h.BestIndexSimilarDistance, e);
        // Grades 1 and 2 cost nothing. Having no best index costs a fixed amount, by surface here
        // and 300 for distance below, so dirt without a best plus distance grade 3 takes off 150 +
        // 200 = 350.
        switch (h.SurfaceFormGrade) {
            case 0: {
                const QString surface = surfaceOf(h.RunTrackCode[0]);
                c -= surface == kTurf ? 300 : surface == kDirt ? 150 : 600;
                break;
            }
            case 3:
                c -= 200;
                break;
            case 4:
                c -= 500;
                break;
            default:
                break;
        }
        switch (h.DistanceFormGrade) {
            case 0:
                c -= 300;
                break;
            case 3:
                c -= 200;
                break;
            case 4:
                c -= 500;
                break;
            default:
                break;
        }
    }

    // Runs only when both jockeys are known and differ. The previous jockey is rated as of the
    // last run's day, and the difference in points moves the estimate: 400 now against 250 before
    // adds 150. JockeyChange becomes 1 for better, 2 for worse, 3 for equal.
    if (h.RunJockeyCode[0] != 0 && c != 0 && h.RunJockeyCode[1] != 0 &&
        h.RunJockeyCode[1] != h.RunJockeyCode[0]) {
        h.PreviousJockeyWinRate = GetJockeyWinRate(h.RunJockeyCode[1], h.RunDate[1]);
        const int now = core::JockeyPointsFromWinRate(h.JockeyWinRate, messages);
        const int before = core::JockeyPointsFromWinRate(h.PreviousJockeyWinRate, messages);
        c += now - before;
        h.JockeyChange = now > before ? 1 : now < before ? 2 : 3;
    }

    // An estimate of 0 stands for none and is left alone. When the central indices were used, all
    // three own slots are 0 and the full 450 comes off.
    if (c != 0) {
        for (int k = 1; k <= 3 && h.RunTimeIndex[k] == 0; ++k) c -= 150;
    }
    return c;
}

int16_t RatePastRun(int abnormalityCode, int arrivalOrder, int popularity, int trackCode,
                    int raceTypeCode, int raceConditionCode, QStringView raceSymbolCode,
                    int gradeCode, int32_t raceDate, int /*distance*/, int starters,
                    int finishPosition, int32_t /*jockeyCode*/, ui::Messages& messages) {
    // These codes leave the run without a rating.
    if (abnormalityCode >= 1 && abnormalityCode <= 3) return 0;
    // A copy, because ClassBaseOfRun takes the condition by non-const reference.
    int condition = raceConditionCode;
    const double base = ClassBaseOfRun(trackCode, raceTypeCode, condition, raceSymbolCode,
                                       gradeCode, raceDate, messages) +
                        4;
    // One place weighs 100 with 18 starters and more in smaller fields: 10 starters give 8 * 8 +
    // 100 = 164.
    const int32_t field = 8 * (18 - starters) + 100;
    const int32_t p = field * popularity;
    const int32_t q = field * arrivalOrder;

    // Without an arrival the horse is taken to have finished one place behind its popularity.
    // Third favourite of 18 starters: 1.5 * (300 + 400) / 2 takes 525 off the base.
    if (arrivalOrder == 0) {
        if (popularity == 0) return 0;
        return static_cast<int16_t>(nearest(base - 1.5 * (p + field * (popularity + 1)) / 2));
    }
    int32_t r;
    // A horse that beat its popularity is charged the plain mean of the two: fifth favourite
    // arriving second of 18 loses 1.5 * (500 + 200) / 2 = 525.
    if (p > q) {
        r = nearest(base - 1.5 * (p + q) / 2);
    } else if (p >= q - 7) {
        r = nearest(base - 1.5 * (1.5 * p + q) / 2.5);
    } else {
        // A disappointing run leans five to one on popularity, which softens the charge: second
        // favourite arriving eighth of 18 loses 1.5 * (1000 + 800) / 6 = 450.
        r = nearest(base - 1.5 * (5.0 * p + q) / 6);
    }
    // For a winner each unit of finishPosition is worth 50 on turf, 37.5 on dirt and 20 over
    // jumps, on top of 100. A value of 3 on turf adds 250.
    if (arrivalOrder == 1) {
        const QString surface = surfaceOf(trackCode);
        if (surface == kTurf) {
            r = nearest(r + 10.0 * finishPosition / 0.2 + 100);
        } else if (surface == kDirt) {
            r = nearest(r + 7.5 * finishPosition / 0.2 + 100);
        } else if (surface == kJumps) {
            r = nearest(r + 4.0 * finishPosition / 0.2 + 100);
        } else {
            messages.show(QStringLiteral("err"));
        }
    }
    return static_cast<int16_t>(r);
}

float GetPaceValue(int venueCode, int trackCode, int distance, int group, ui::Messages& messages) {
    if (group == 0) return 0;
    int keyTrack = trackCode;
    int keyDistance = distance;
    // Track codes from 50 up share one row per venue and group, whatever the distance.
    if (trackCode >= 50) {
        keyTrack = 50;
        keyDistance = 4000;
    }
    PassMemoTables* memo = WholeTablesMemo();
    db::TableCursor& flow = *core::RaceFlowTable;
    // In a pass the table is read once; outside one it is sought.
    const auto find = [&](float& value) {
        if (memo) {
            const QHash<qint64, float>& values = PaceValues(*memo);
            const auto found =
                values.constFind(FlowValueKey(venueCode, keyTrack, keyDistance, group));
            if (found == values.cend()) return false;
            value = *found;
            return true;
        }
        const std::optional<float> found = SoughtFlowValue(
            ActivePassMemo(), &PassMemoTables::soughtPaceValues,
            FlowValueKey(venueCode, keyTrack, keyDistance, group), [&]() -> std::optional<float> {
                if (!flow.seek({venueCode, keyTrack, keyDistance, group})) return std::nullopt;
                return flow.value(core::fields::展開::展開値).toFloat();
            });
        if (found) value = *found;
        return found.has_value();
    };
    float value = 0;
    if (find(value)) return value;
    // No row for the exact track and distance: fall back to the venue's general row for the track
    // group. find captures the key variables by reference, so changing them here is what makes the
    // second call look elsewhere.
    if (trackCode == 23 || trackCode == 24 || trackCode == 29) {
        keyTrack = 30;
        keyDistance = 4000;
    } else if (trackCode <= 22) {
        keyTrack = 10;
        keyDistance = 4000;
    } else {
        messages.show(QStringLiteral("err"));
    }
    if (find(value)) return value;
    return 0;
}

// Unlike the pace value there is no fallback row; a missing row gives 0, which the caller cannot
// tell from a stored 0.
float GetGateValue(int venueCode, int trackCode, int distance, int horseNo) {
    if (PassMemoTables* memo = WholeTablesMemo()) {
        const QHash<qint64, float>& values = GateValues(*memo);
        const auto found = values.constFind(FlowValueKey(venueCode, trackCode, distance, horseNo));
        return found == values.cend() ? 0 : *found;
    }
    db::TableCursor& gates = *core::HorseNumberOrderTable;
    return SoughtFlowValue(ActivePassMemo(), &PassMemoTables::soughtGateValues,
                           FlowValueKey(venueCode, trackCode, distance, horseNo),
                           [&]() -> std::optional<float> {
                               if (!gates.seek({venueCode, trackCode, distance, horseNo}))
                                   return std::nullopt;
                               return gates.value(core::fields::馬番順::展開値).toFloat();
                           })
        .value_or(0);
}

}  // namespace ta::analysis
