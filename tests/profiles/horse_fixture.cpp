/*
 * Fills an opened data folder with one horse and the rows around it. The code tables and people
 * come first, then the horse, then for each run a race row and a result row that share date, venue
 * and race number. Apart from one local cursor, the rows go through shared cursors, so a context
 * must be open before the call. Some codes point at no row on purpose, and the tests rely on those
 * gaps.
 */
#include "horse_fixture.h"

#include "core_data.h"

namespace ta::test {
namespace {

using namespace ta::core;

// Works for tables whose columns are named after the table: 競馬場 gives the columns 競馬場コード and 競馬場.
// The code is a QVariant because 競走記号 has a text code, A01, where the others have numbers.
void CodeRow(const std::unique_ptr<db::TableCursor>& cursor, const char* table,
             const QVariant& code, const QString& name) {
    const QString t = QString::fromUtf8(table);
    cursor->addNew();
    cursor->set(t + QStringLiteral("コード"), code);
    cursor->set(t, name);
    cursor->update();
}

}  // namespace

void WriteHorseFixture(const std::vector<FixtureRun>& runs) {
    CodeRow(VenueTable, "競馬場", 5, QStringLiteral("東京"));
    CodeRow(VenueTable, "競馬場", 44, QStringLiteral("大井"));
    CodeRow(RaceTypeTable, "競走種別", 11, QStringLiteral("サラ系３歳"));
    CodeRow(RaceSymbolTable, "競走記号", QStringLiteral("A01"), QStringLiteral("(指定)"));
    CodeRow(RaceConditionTable, "競走条件", 703, QStringLiteral("未勝利"));
    CodeRow(WeightRuleTable, "重量種別", 4, QStringLiteral("定量"));
    for (int t : {11, 23, 29, 51}) CodeRow(TrackTable, "トラック", t, QStringLiteral("T%1").arg(t));
    CodeRow(GoingTable, "馬場状態", 1, QStringLiteral("良"));
    CodeRow(WeatherTable, "天候", 1, QStringLiteral("晴"));
    // Code 0 has a row with a blank name because the race rows below carry 0 as their grade. The
    // 異常区分 row does the same for the result rows.
    CodeRow(GradeTable, "グレード", 0, QStringLiteral(" "));
    CodeRow(AbnormalityTable, "異常区分", 0, QStringLiteral(" "));
    CodeRow(SexTable, "性別", 1, QStringLiteral("牡"));
    CodeRow(CoatColorTable, "毛色", 2, QStringLiteral("鹿毛"));
    CodeRow(SireTable, "父名", 7, QStringLiteral("キタサン"));
    AddRow(JockeyTable, {{"騎手コード", 1}, {"騎手名", QStringLiteral("武豊")}});
    AddRow(TrainerTable, {{"調教師コード", 10}, {"調教師名", QStringLiteral("調教一郎")}});
    // This table is written through a cursor of its own, opened on RaceDb just for this row.
    db::TableCursor blinkers(*RaceDb, QStringLiteral("ブリンカー"));
    blinkers.addNew();
    blinkers.set(QStringLiteral("ブリンカーコード"), 0);
    blinkers.set(QStringLiteral("ブリンカー"), QStringLiteral("ﾅｼ"));
    blinkers.update();
    AddRow(HorseTable, {{"馬コード", kFixtureHorse},
                        {"馬名", QStringLiteral("テストホース")},
                        {"生年月日", 20190405},
                        {"品種コード", 1},
                        {"性別コード", 1},
                        {"毛色コード", 2},
                        {"父馬コード", 7},
                        {"母馬コード", 99},
                        {"調教師コード", 10},
                        {"現役", 0}});
    // Counts through the whole list, so two runs on the same day and venue still get different
    // race numbers.
    int raceNo = 0;
    for (const FixtureRun& r : runs) {
        ++raceNo;
        AddRow(RaceCardTable, {{"日付", r.date},
                               {"場コード", r.venue},
                               {"レースＮＯ", raceNo},
                               {"グレード", 0},
                               {"競走種別", 11},
                               {"競走記号", QStringLiteral("A01")},
                               {"競走条件", 703},
                               {"重量種別", 4},
                               {"トラック", r.track},
                               {"距離", r.distance},
                               {"出走頭数", 10},
                               {"天候", 1},
                               {"馬場状態", 1},
                               {"本賞金1", 5000.0},
                               {"本賞金2", 2000.0},
                               {"付加金1", 100}});
        // The key repeats the race row above. An orphan run gets jockey 77, which has no master
        // row, while the others get jockey 1. Odds and タイム指数 are stored as whole numbers: 125 is
        // shown as 12.5 and 8550 as 85.5.
        AddRow(ResultTable, {{"日付", r.date},
                             {"場コード", r.venue},
                             {"レースＮＯ", raceNo},
                             {"馬番", 3},
                             {"馬コード", kFixtureHorse},
                             {"騎手コード", r.orphanJockey ? 77 : 1},
                             {"確定着順", r.finish},
                             {"単勝オッズ", 125},
                             {"単勝人気", 2},
                             {"タイム", 1234},
                             {"タイム指数", 8550},
                             {"レコード指数", 90},
                             {"異常区分コード", 0},
                             {"ブリンカー", 0}});
    }
}

}  // namespace ta::test
