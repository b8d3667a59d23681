/*
 * Ends a results race by writing each runner's margin and time index and, for a central race, the
 * base time they rest on. The race card cursor must already stand on the race's row, since the
 * keys and the class are read from there. The base time row is opened first, supplies the base
 * time for the index and is saved after the runners. The finishing times are filled in place and
 * then serve both the average and the margins.
 */
#include "import/readers/race_time_index.h"

#include "core/context/context.h"
#include "core/convert/dates.h"
#include "core/rating/time_index.h"
#include "core/state/state.h"
#include "platform/text/text.h"

#include <algorithm>

namespace ta::import {
namespace {

// From 1 June 2001 on a new results import always recomputes a stored base time.
constexpr int32_t kRecomputeFrom = 20010600;

// An empty column reads as 0, as QVariant gives 0 for what it cannot convert.
int intOf(const db::TableCursor& cursor, const QString& column) {
    return cursor.value(column).toInt();
}

// The largest result is 6, the last place whose gap is filled, so the average does not reach
// places 7 and 8.
int timesAveraged(int runners) {
    if (runners >= 17) return 6;
    if (runners >= 14) return 5;
    if (runners >= 11) return 4;
    if (runners >= 8) return 3;
    return 2;
}

}  // namespace

RaceClass RaceClassOfRow(const db::TableCursor& c) {
    RaceClass r;
    r.date = intOf(c, QStringLiteral("日付"));
    r.runners = intOf(c, QStringLiteral("出走頭数"));
    r.condition = intOf(c, QStringLiteral("競走条件"));
    r.raceKind = intOf(c, QStringLiteral("競走種別"));
    r.grade = intOf(c, QStringLiteral("グレード"));
    r.track = intOf(c, QStringLiteral("トラック"));
    r.symbol = c.value(QStringLiteral("競走記号")).toString();
    return r;
}

void FillFinishTimeGaps(FinishTimes& times) {
    // Going upwards lets a filled time carry on: 700, 0, 0, 705 becomes 700, 700, 700, 705. The
    // first place has none before it, so a 0 there stays.
    for (int i = 2; i <= 6; ++i)
        if (times[i - 1] == 0) times[i - 1] = times[i - 2];
}

int32_t ComputeRaceStandardTime(const RaceClass& race, FinishTimes& times, ui::Messages& messages) {
    FillFinishTimeGaps(times);
    const int k = timesAveraged(race.runners);
    int64_t sum = 0;
    for (int i = 0; i < k; ++i) sum += times[i];
    const float average = static_cast<float>(static_cast<double>(sum) / k);
    int condition = race.condition;
    const int classValue =
        core::GetClassBaseValue(race.track, race.raceKind, condition, race.symbol, race.grade,
                                core::MonthFromYmd(race.date), messages);
    // Each 100 points of class value above 5700 add a tenth. With an average of 703 and a class
    // value of 5800 the result is 704 tenths, or 1104 as a time code.
    const float tenthsExact = average + static_cast<float>(classValue - 5700) / 100.0f;
    int tenths = static_cast<int>(text::roundHalfEven(tenthsExact));
    return core::TimeCodeFromTenths(tenths);
}

int ComputeRaceTimeIndex(uint8_t venueCode, FinishTimes& times, ui::Messages& messages) {
    db::TableCursor& race = *core::RaceCardTable;
    const RaceClass raceClass = RaceClassOfRow(race);
    const QVariant date = race.value(QStringLiteral("日付"));
    const QVariant venue = race.value(QStringLiteral("場コード"));
    const QVariant raceNo = race.value(QStringLiteral("レースＮＯ"));
    const bool central = venueCode < 11;

    db::TableCursor& base = *core::BaseTimeTable;
    int32_t baseTime = 0;
    if (central) {
        const bool stored = base.seek({date, venue, raceNo});
        if (stored) {
            base.edit();
        } else {
            base.addNew();
        }
        base.set(QStringLiteral("日付"), date);
        base.set(QStringLiteral("場コード"), venue);
        base.set(QStringLiteral("レースNO"), raceNo);
        // A stored base time survives only when the race is older than the limit and SystemKind is
        // not 1.
        if (!stored || raceClass.date >= kRecomputeFrom || core::SystemKind == 1) {
            const int32_t standard = ComputeRaceStandardTime(raceClass, times, messages);
            base.set(QStringLiteral("標準タイム"), standard);
            base.set(QStringLiteral("基本タイム"), standard);
        }
        // Read back from the pending row, so it is either the value just set or the one kept.
        baseTime = base.value(QStringLiteral("基本タイム")).toInt();
    }

    // Needed for local races and kept base times, where no standard time was computed; a second
    // filling changes nothing.
    FillFinishTimeGaps(times);
    db::TableCursor& runners = *core::ResultTable;
    for (int horse = 1; horse <= raceClass.runners; ++horse) {
        if (!runners.seek({date, venue, raceNo, horse})) continue;
        runners.edit();
        const int placing = intOf(runners, QStringLiteral("入線着順"));
        const int runTime = intOf(runners, QStringLiteral("タイム"));
        if (placing >= 1 && runTime != 0) {
            const int own = core::TenthsFromTimeCode(runTime);
            // The winner gets its lead over second place, the others their distance behind the
            // winner. With times 700 and 703, the winner has 3 and a runner at 706 has 6.
            const int margin = placing == 1 ? times[1] - own : own - times[0];
            runners.set(QStringLiteral("着差"), std::clamp(margin, -32768, 32767));
        }
        int32_t index = 0;
        if (central) {
            const float weight = runners.value(QStringLiteral("斤量")).toFloat();
            index = core::ComputeTimeIndex(raceClass.track, runTime, baseTime, 5500,
                                           static_cast<double>(100.0f * weight));
        }
        // Written for every runner found, so a local race stores 0.
        runners.set(QStringLiteral("タイム指数"), index);
        runners.update();
    }
    if (central) base.update();
    return central ? 0 : 1;
}

}  // namespace ta::import
