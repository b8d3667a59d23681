/*
 * Turns short run descriptions into rows of the shared core tables, for tests of code that reads a
 * horse's past races. A run makes sure that its race row exists and then adds the horse's result
 * row, both tied together by date, venue and race number. The other methods add one row each to a
 * lookup table, and rows go in through AddRow on the cursors that the context member opened.
 * Nothing is replaced or removed, so a test builds its data by adding to what is there.
 */
#include "history_builder.h"

#include "analysis/jockey_rate.h"
#include "core/convert/dates.h"

namespace ta::test {

HistoryDb::HistoryDb() {
    // The context member is constructed before this body runs, so the cursor is already open here.
    // A RaceRun uses symbol "000" unless told otherwise, and this row, with a Null name, gives
    // such races an entry to find.
    raceSymbol(QStringLiteral("000"), QVariant(), 0);
}

void HistoryDb::run(int32_t horseCode, const RaceRun& r) {
    // The first run of a race decides its race row. Later runs with the same date, venue and race
    // number leave that row alone, even if their distance, going or field size differ, so put the
    // race's fields on the run that is added first.
    if (!core::RaceCardTable->seek({r.date, r.venue, r.raceNo})) {
        // The month is cut out of the yyyymmdd date: 20240407 / 100 is 202404, and % 100 leaves 4.
        AddRow(core::RaceCardTable, {{"日付", r.date},
                                     {"場コード", r.venue},
                                     {"レースＮＯ", r.raceNo},
                                     {"月", r.date / 100 % 100},
                                     {"トラック", r.track},
                                     {"距離", r.distance},
                                     {"競走条件", r.condition},
                                     {"競走種別", r.kind},
                                     {"グレード", r.grade},
                                     {"競走記号", QString::fromUtf8(r.symbol)},
                                     {"特別競走名", r.name},
                                     {"重量種別", r.weightRule},
                                     {"馬場状態", r.going},
                                     {"出走頭数", r.fieldSize},
                                     {"ペース", r.pace},
                                     {"1着馬コード", r.winner},
                                     {"2着馬コード", r.second}});
    }
    // The result row is added on each call, whether or not the race row was there. A negative
    // arrival copies the finish: finish 3 with arrival -1 stores 3 in both columns, while an
    // arrival of 0 is stored as 0.
    AddRow(core::ResultTable, {{"日付", r.date},
                               {"場コード", r.venue},
                               {"レースＮＯ", r.raceNo},
                               {"馬番", r.horseNo},
                               {"枠番", r.bracket},
                               {"馬コード", horseCode},
                               {"タイム", r.time},
                               {"タイム指数", r.index},
                               {"斤量", r.weight},
                               {"確定着順", r.finish},
                               {"入線着順", r.arrival < 0 ? r.finish : r.arrival},
                               {"単勝人気", r.popularity},
                               {"単勝オッズ", r.odds},
                               {"異常区分コード", r.abnormal},
                               {"騎手コード", r.jockey},
                               {"調教師コード", r.trainer},
                               {"脚質", r.style},
                               {"脚質2", r.styleCode},
                               {"着差", r.margin},
                               {"レコード指数", r.recordIndex},
                               {"馬体重", r.bodyWeight},
                               {"３ハロン", r.last3Furlongs},
                               {"コーナー1", r.corners[0]},
                               {"コーナー2", r.corners[1]},
                               {"コーナー3", r.corners[2]},
                               {"コーナー4", r.corners[3]},
                               {"ブリンカー", r.blinkers},
                               {"本紙", r.mainMark},
                               {"出馬表印", r.cardMark}});
}

void HistoryDb::career(int32_t horseCode, std::initializer_list<RaceRun> runs) {
    for (const RaceRun& r : runs) run(horseCode, r);
}

void HistoryDb::raceSymbol(const QString& code, const QVariant& name, int symbolClass) {
    AddRow(core::RaceSymbolTable,
           {{"競走記号コード", code}, {"競走記号", name}, {"記号区分", symbolClass}});
}

void HistoryDb::paceValue(int venue, int track, int distance, int group, int value) {
    AddRow(core::RaceFlowTable, {{"場コード", venue},
                                 {"トラックコード", track},
                                 {"距離", distance},
                                 {"脚質", group},
                                 {"展開値", value}});
}

void HistoryDb::gateValue(int venue, int track, int distance, int horseNo, int value) {
    AddRow(core::HorseNumberOrderTable, {{"場コード", venue},
                                         {"トラックコード", track},
                                         {"距離", distance},
                                         {"馬番", horseNo},
                                         {"展開値", value}});
}

void HistoryDb::addedTime(int32_t date, int venue, int raceNo, int horseNo, int points) {
    // This table spells its race number column with a half-width NO, unlike the full-width ＮＯ of
    // the race and result tables, so the names can't be copied between them.
    AddRow(core::AddedTimeTable, {{"日付", date},
                                  {"場コード", venue},
                                  {"レースNO", raceNo},
                                  {"馬番", horseNo},
                                  {"付加タイム", points}});
}

void HistoryDb::jockeyRate(int32_t jockeyCode, int32_t raceDate, int rate) {
    // The row is dated by the analysis code's own RateDay, not by the race date, so a caller
    // passes the race's date and need not know how the rate day is derived.
    const int32_t rateDay = core::YmdFromDate(analysis::RateDay(core::DateFromYmd(raceDate)));
    AddRow(core::JockeyProbabilityWorkTable,
           {{"騎手コード", jockeyCode}, {"日付", rateDay}, {"勝率", rate}});
}

}  // namespace ta::test
