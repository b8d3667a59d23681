/*
 * Fills the code tables, masters, horses, results and race cards from one running counter, so a
 * search test can work out beforehand which runners qualify. WriteStatsFixture writes the code
 * tables, builds 87 runners in memory, then stores them shuffled and returns them in their
 * unshuffled order. Fields are remainders of the counter by different divisors, which mixes the
 * values across races. Zeros, 999, blanks, Nulls and codes without a master row are mixed in at
 * known places. The shared cursors must be open on the database before the call.
 */
#include "stats_fixture.h"

#include "core_data.h"

#include <algorithm>
#include <random>

namespace ta::test {
namespace {

using namespace ta::core;

// Appends one row to a code table whose two columns are named after it: 競馬場 gives the key column
// 競馬場コード and the name column 競馬場. The code is a QVariant because 競走記号 has a text key, A01, where
// the others have numbers.
void CodeRow(const std::unique_ptr<db::TableCursor>& cursor, const char* table,
             const QVariant& code, const QString& name) {
    const QString t = QString::fromUtf8(table);
    cursor->addNew();
    cursor->set(t + QStringLiteral("コード"), code);
    cursor->set(t, name);
    cursor->update();
}

// A runner whose code has no row is dropped by an inner join on that table. A new value in the
// generator, say a fourth track, therefore needs its row here too.
void WriteCodeTables() {
    // Venues 5 and 6 lie below 11, the limit the search tests use, and 44 above it, so both sides
    // have rows.
    for (int v : {5, 6, 44})
        CodeRow(VenueTable, "競馬場", v,
                v == 5   ? QStringLiteral("東京")
                : v == 6 ? QStringLiteral("中山")
                         : QStringLiteral("大井"));
    CodeRow(RaceTypeTable, "競走種別", 11, QStringLiteral("サラ系３歳"));
    CodeRow(RaceSymbolTable, "競走記号", QStringLiteral("A01"), QStringLiteral("(指定)"));
    CodeRow(RaceConditionTable, "競走条件", 703, QStringLiteral("未勝利"));
    CodeRow(WeightRuleTable, "重量種別", 4, QStringLiteral("定量"));
    for (int t : {11, 23, 51}) CodeRow(TrackTable, "トラック", t, QStringLiteral("T%1").arg(t));
    CodeRow(GoingTable, "馬場状態", 1, QStringLiteral("良"));
    CodeRow(WeatherTable, "天候", 1, QStringLiteral("晴"));
    CodeRow(GradeTable, "グレード", 0, QStringLiteral(" "));
    for (int s = 0; s <= 4; ++s)
        CodeRow(RunningStyleTable, "脚質", s, QStringLiteral("S%1").arg(s));
    CodeRow(AbnormalityTable, "異常区分", 0, QStringLiteral(" "));
    for (int s : {1, 2})
        CodeRow(SexTable, "性別", s, s == 1 ? QStringLiteral("牡") : QStringLiteral("牝"));
    for (int c : {1, 3}) CodeRow(CoatColorTable, "毛色", c, QStringLiteral("C%1").arg(c));
    for (int s = 1; s <= 3; ++s) CodeRow(SireTable, "父名", s, QStringLiteral("Sire%1").arg(s));
}

}  // namespace

std::vector<StatsRunner> WriteStatsFixture() {
    WriteCodeTables();
    // The blank text and the null QString are both no number, but only the null one is stored as a
    // database Null below.
    const QString changes[] = {QStringLiteral("  0"),
                               QStringLiteral(" +4"),
                               QStringLiteral("+12"),
                               QStringLiteral(" -5"),
                               QStringLiteral("-12"),
                               QStringLiteral("   "),
                               QString()};
    const QString jockeys[] = {QStringLiteral("武豊"), QStringLiteral("武士沢"),
                               QStringLiteral("横山典")};
    std::vector<StatsRunner> runners;
    int serial = 0;
    for (int32_t date : {20231230, 20240106, 20240107}) {
        for (int venue : {5, 6, 44}) {
            for (int raceNo : {1, 2}) {
                // Four to six runners: venue 6, race 2 gives 4 + 8 % 3 = 6. Frames, at (h + 1) /
                // 2, thus end at 3, so a search for frame 8 finds nothing.
                const int field = 4 + (venue + raceNo) % 3;
                const QString name = raceNo == 2 ? QStringLiteral("O'Brien記念") : QString();
                // serial is not reset between races, so horse codes are unique, 1000 to 1086.
                for (int h = 1; h <= field; ++h, ++serial) {
                    StatsRunner r{};
                    r.date = date;
                    r.venue = venue;
                    r.raceNo = raceNo;
                    r.horseNo = h;
                    r.frame = (h + 1) / 2;
                    r.horseCode = 1000 + serial;
                    r.jockeyCode = 1 + serial % 3;
                    r.jockeyName = jockeys[serial % 3];
                    r.trainerCode = 10 + serial % 2;
                    // Horse 2 has no favourite rank and horse 3 no odds, both stored as 0. A
                    // search with only an upper limit must leave these zeros out.
                    r.favourite = h == 2 ? 0 : h;
                    r.odds = h == 3 ? 0 : 11 + serial % 7 * 7;  // 1.1, 1.8, … and a 0
                    r.finish = (h * 3 + serial) % field + 1;
                    // The test for 11 comes first, so serial 0 gets 999, not 0. Serials 13, 26 and
                    // 39 get 0; ordinary weights lie in 440 to 499.
                    r.bodyWeight = serial % 11 == 0   ? 999
                                   : serial % 13 == 0 ? 0
                                                      : 440 + serial % 60;
                    r.change = changes[serial % 7];
                    // Ranges from -500 to 8499; serial 66 gives 9042 % 9000 - 500 = -458.
                    r.index = -500 + serial * 137 % 9000;
                    r.style = serial % 5;
                    // Builds yyyymmdd with day 01: serial 5 gives year 2019 + 2 and month 6, so
                    // 20210601.
                    r.birth = (2019 + serial / 2 % 4) * 10000 + 101 + serial % 12 * 100;
                    r.sire = 1 + serial % 4;  // 4 has no row
                    r.damSire = 1 + serial % 3;
                    r.sex = 1 + serial % 2;
                    r.coat = serial % 3 == 0 ? 1 : 3;
                    r.raceName = name;
                    // Both quote marks, so a name is never pasted into the statement.
                    r.shortName = raceNo == 2 ? QStringLiteral("O'B\"記念") : QString();
                    r.owner = 500 + serial % 4;
                    r.dam = 700 + serial % 5;
                    r.distance = 1200 + 200 * ((serial / 5) % 6);
                    // Depends on venue and race number alone, so the race card may take it from
                    // whichever runner is stored first.
                    r.track = raceNo == 1 ? 11 : venue == 44 ? 23 : 51;
                    r.pedigreeOrphan = r.sire == 4;
                    r.orphan = serial == 17;  // its jockey has no master row
                    // jockeyName keeps the name chosen above, so a test that picks runners by name
                    // must still leave the orphan out.
                    if (r.orphan) r.jockeyCode = 99;
                    runners.push_back(r);
                }
            }
        }
    }
    for (int j = 1; j <= 3; ++j)
        AddRow(JockeyTable, {{"騎手コード", j}, {"騎手名", jockeys[j - 1]}});
    for (int t : {10, 11})
        AddRow(TrainerTable, {{"調教師コード", t}, {"調教師名", QStringLiteral("調%1").arg(t)}});

    // Written out of order, so that the statement's order is what puts them in order.
    std::vector<StatsRunner> shuffled = runners;
    // The fixed seed repeats the same order on each run with the same standard library.
    std::mt19937 rng(7);
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    for (const auto& r : shuffled) {
        AddRow(HorseTable, {{"馬コード", r.horseCode},
                            {"馬名", QStringLiteral("馬%1").arg(r.horseCode)},
                            {"生年月日", r.birth},
                            {"父馬コード", r.sire},
                            {"母父馬コード", r.damSire},
                            {"性別コード", r.sex},
                            {"毛色コード", r.coat},
                            {"馬主コード", r.owner},
                            {"母馬コード", r.dam}});
        AddRow(ResultTable, {{"日付", r.date},
                             {"場コード", r.venue},
                             {"レースＮＯ", r.raceNo},
                             {"馬番", r.horseNo},
                             {"枠番", r.frame},
                             {"馬コード", r.horseCode},
                             {"騎手コード", r.jockeyCode},
                             {"調教師コード", r.trainerCode},
                             {"単勝人気", r.favourite},
                             {"単勝オッズ", r.odds},
                             {"確定着順", r.finish},
                             {"馬体重", r.bodyWeight},
                             {"増減", r.change.isNull() ? QVariant() : QVariant(r.change)},
                             {"タイム指数", r.index},
                             {"脚質2", r.style},
                             {"異常区分コード", 0},
                             {"斤量", 55.0}});
        // The first stored runner of a race adds its card and the others find it: 87 results share
        // 18 cards.
        if (!RaceCardTable->seek({r.date, r.venue, r.raceNo}))
            AddRow(RaceCardTable,
                   {{"日付", r.date},
                    {"場コード", r.venue},
                    {"レースＮＯ", r.raceNo},
                    {"回次", 1},
                    {"日次", 2},
                    {"グレード", 0},
                    {"競走種別", 11},
                    {"競走記号", QStringLiteral("A01")},
                    {"競走条件", 703},
                    {"重量種別", 4},
                    {"トラック", r.track},
                    {"距離", r.distance},
                    {"出走頭数", 6},
                    {"天候", 1},
                    {"馬場状態", 1},
                    {"特別競走名", r.raceName.isEmpty() ? QVariant() : QVariant(r.raceName)},
                    {"競走名略称", r.shortName.isEmpty() ? QVariant() : QVariant(r.shortName)}});
    }
    return runners;
}

}  // namespace ta::test
