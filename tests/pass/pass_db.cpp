/*
 * Builds small race days in the shared test databases and reads back what the analysis pass leaves
 * there. The constructor lays down the pattern and pace rows; race() then adds a race, its
 * runners' careers, the jockey's rate for the day and a base time of 1340. The setters belong
 * after race(): they change rows it has written or, for the base time, would be overruled by it.
 * The readers go to the stored rows each time, so they show the state after a pass and not a copy
 * kept here.
 */
#include "pass_db.h"

#include "analysis/jockey_rate.h"
#include "core/context/context.h"
#include "core/convert/dates.h"

namespace ta::analysis::testing {

namespace {

// The careers run at a racecourse of their own because race() flags every race here as analysed. A
// race under test at 6 would be flagged along with them.
constexpr int kEarlierVenue = 6;

// Goes through a real date so that month ends work out: 20240406 less 30 days is 20240307.
int32_t daysBefore(int32_t ymd, int days) {
    return core::YmdFromDate(core::DateFromYmd(ymd).addDays(-days));
}

}  // namespace

PassDb::PassDb() {
    for (int category = 0; category <= 1; ++category) {
        for (int raceClass = 11; raceClass <= 54; ++raceClass) {
            test::AddRow(core::QuinellaPatternTable, {{"条件区分", category},
                                                      {"頭数区分", 0},
                                                      {"レース区分", raceClass},
                                                      {"出目1", QStringLiteral("0102")},
                                                      {"出目2", QStringLiteral("0103")}});
        }
    }
    // Groups 1 to 4 get 10, 5, 0 and −5.
    for (int group = 1; group <= 4; ++group) m_db.paceValue(5, 11, 1600, group, 15 - 5 * group);
}

std::vector<Runner> PassDb::FieldWithResults(int n) {
    std::vector<Runner> field;
    // Times, indices and popularity all follow the finishing order: runner 1 has 1351 and 6080,
    // runner 6 has 1356 and 5980.
    for (int h = 1; h <= n; ++h) {
        field.push_back({.finish = h, .time = 1350 + h, .index = 6100 - 20 * h, .popularity = h});
    }
    return field;
}

// When given, `horseNumbers` needs an entry for each runner, as it is indexed by position. With
// {1, 2, 4} and a `fieldSize` of 4 the race has a gap at number 3.
void PassDb::race(const RaceKey& key, const std::vector<Runner>& runners, int fieldSize,
                  std::vector<int> horseNumbers) {
    const int starters = fieldSize < 0 ? static_cast<int>(runners.size()) : fieldSize;
    // Gives the careers of each call a race number of their own. Two races of one day have earlier
    // runs on the same date at the same racecourse, and their runners would otherwise land in one
    // race under the same horse numbers.
    const int earlier = ++m_earlierRace;
    // Races of one weekend share the jockey's rate day.
    const int32_t rateDay = core::YmdFromDate(RateDay(core::DateFromYmd(key.date)));
    if (m_rateDays.insert(rateDay).second) m_db.jockeyRate(100, key.date, 0);
    if (runners.empty()) {
        // A race card without runner rows still has its race row.
        test::AddRow(core::RaceCardTable, {{"日付", key.date},
                                           {"場コード", key.venue},
                                           {"レースＮＯ", key.raceNo},
                                           {"トラック", 11},
                                           {"距離", 1600},
                                           {"競走条件", 703},
                                           {"競走種別", 12},
                                           {"出走頭数", starters}});
    }
    for (size_t i = 0; i < runners.size(); ++i) {
        const Runner& r = runners[i];
        const int horseNo = horseNumbers.empty() ? static_cast<int>(i) + 1 : horseNumbers[i];
        // Horse ids go on across calls, so a career belongs to one runner of one race under test.
        const int32_t horse = ++m_horse;
        m_db.run(horse, {.date = key.date,
                         .venue = key.venue,
                         .raceNo = key.raceNo,
                         .horseNo = horseNo,
                         .fieldSize = starters,
                         .time = r.time,
                         .index = r.index,
                         .finish = r.finish,
                         .popularity = r.popularity,
                         .jockey = 100,
                         .margin = r.margin});
        // k = 0 is the most recent run. With the defaults, a race on 20240406 gets runs on
        // 20240307 and 20240206.
        int32_t date = daysBefore(key.date, r.firstGapDays);
        for (int k = 0; k < r.earlierRuns; ++k) {
            const bool missing = r.missingEarlierResult && k == 0;
            const int32_t stored = r.earlierIndex != 0 ? r.earlierIndex : 6000 + 50 * horseNo;
            m_db.run(horse, {.date = date,
                             .venue = kEarlierVenue,
                             .raceNo = earlier,
                             .horseNo = horseNo,
                             .time = missing ? 0 : 1350,
                             .index = missing ? 0 : stored,
                             .finish = horseNo,
                             .popularity = horseNo,
                             .jockey = 100,
                             .style = 40.0 + horseNo,
                             .styleCode = r.styleCode});
            date = daysBefore(date, 30);
        }
    }
    // Comes after the career rows are in. Left at flag 0, those races would be selected by the
    // pass and counted beside the ones under test.
    core::RaceDb->exec(
        QStringLiteral("UPDATE \"出馬表\" SET \"更新フラグ\" = 1 WHERE \"場コード\" = ?1"),
        {kEarlierVenue});
    setBaseTime(key, 1340);
}

void PassDb::setFlag(const RaceKey& key, int flag) {
    core::RaceDb->exec(
        QStringLiteral("UPDATE \"出馬表\" SET \"更新フラグ\" = ?4 WHERE \"日付\" = ?1 "
                       "AND \"場コード\" = ?2 AND \"レースＮＯ\" = ?3"),
        {key.date, key.venue, key.raceNo, flag});
}

void PassDb::setBaseTime(const RaceKey& key, int32_t baseTime) {
    WriteBaseTime(key, baseTime);
}

// The race number column has half-width letters in this table and full-width ones in 出馬表 and 競走成績,
// so the condition can't be shared with the statements above.
void PassDb::dropBaseTime(const RaceKey& key) {
    core::SystemDb->exec(QStringLiteral("DELETE FROM \"基本タイム\" WHERE \"日付\" = ?1 AND "
                                        "\"場コード\" = ?2 AND \"レースNO\" = ?3"),
                         {key.date, key.venue, key.raceNo});
}

void PassDb::setTimeIndex(const RaceKey& key, int horseNo, int32_t index) {
    core::RaceDb->exec(
        QStringLiteral("UPDATE \"競走成績\" SET \"タイム指数\" = ?5 WHERE \"日付\" = ?1 "
                       "AND \"場コード\" = ?2 AND \"レースＮＯ\" = ?3 AND \"馬番\" = ?4"),
        {key.date, key.venue, key.raceNo, horseNo, index});
}

// A race that isn't there reads as 0, the same as one waiting for analysis, because an empty
// QVariant converts to 0.
int PassDb::flag(const RaceKey& key) const {
    return raceField(key, QStringLiteral("更新フラグ")).toInt();
}

std::optional<int32_t> PassDb::baseTime(const RaceKey& key) const {
    return ReadBaseTime(key);
}

int32_t PassDb::timeIndex(const RaceKey& key, int horseNo) const {
    return core::RaceDb
        ->scalar(QStringLiteral("SELECT \"タイム指数\" FROM \"競走成績\" WHERE \"日付\" = ?1 AND "
                                "\"場コード\" = ?2 AND \"レースＮＯ\" = ?3 AND \"馬番\" = ?4"),
                 {key.date, key.venue, key.raceNo, horseNo})
        .toInt();
}

bool PassDb::hasSummary(const RaceKey& key) const {
    return core::ResultSummaryTable->seek({key.date, key.venue, key.raceNo});
}

// hasSummary() also places the table on the race's row, and value() reads from there, so nothing
// may move the table in between. Without a row the result is empty and toInt() gives 0; a test
// that expects 0 should check hasSummary() as well.
QVariant PassDb::summary(const RaceKey& key, const QString& field) const {
    if (!hasSummary(key)) return {};
    return core::ResultSummaryTable->value(field);
}

QVariant PassDb::raceField(const RaceKey& key, const QString& field) const {
    if (!core::RaceCardTable->seek({key.date, key.venue, key.raceNo})) return {};
    return core::RaceCardTable->value(field);
}

}  // namespace ta::analysis::testing
