/*
 * Fills an opened data folder with a small, consistent set of rows for the profile tests. The code
 * tables go in first, then the people and horses that refer to them, then the races and results
 * made from the caller's runs. Rows are added through the shared table cursors, so a context must
 * be open before the call. Nothing is cleared beforehand: the function expects to be called once
 * for each new folder.
 */
#include "person_fixture.h"

#include "core_data.h"

#include <set>
#include <tuple>

namespace ta::test {
namespace {

using namespace ta::core;

// Both column names come from the table's name: for 競馬場 the code goes to 競馬場コード and the text to
// 競馬場. It serves only tables that follow this pattern, which is why people and horses are written
// with AddRow.
void CodeRow(db::TableCursor& cursor, const char* table, const QVariant& code,
             const QString& name) {
    const QString t = QString::fromUtf8(table);
    cursor.addNew();
    cursor.set(t + QStringLiteral("コード"), code);
    cursor.set(t, name);
    cursor.update();
}

// Lets the shared cursors, which are held by unique_ptr, be passed as they are; the pointer must
// not be null.
void CodeRow(const std::unique_ptr<db::TableCursor>& cursor, const char* table,
             const QVariant& code, const QString& name) {
    CodeRow(*cursor, table, code, name);
}

void WriteCodeTables() {
    CodeRow(VenueTable, "競馬場", 5, QStringLiteral("東京"));
    CodeRow(VenueTable, "競馬場", 44, QStringLiteral("大井"));
    CodeRow(RaceConditionTable, "競走条件", 703, QStringLiteral("未勝利"));
    for (int t : {11, 23, 29, 51}) CodeRow(TrackTable, "トラック", t, QStringLiteral("T%1").arg(t));
    CodeRow(GradeTable, "グレード", 0, QStringLiteral(" "));
    CodeRow(GradeTable, "グレード", 1, QStringLiteral("G1"));
    CodeRow(AbnormalityTable, "異常区分", 0, QStringLiteral(" "));
    CodeRow(SexTable, "性別", 1, QStringLiteral("牡"));
    CodeRow(CoatColorTable, "毛色", 2, QStringLiteral("鹿毛"));
    CodeRow(HorseSymbolTable, "馬記号", 0, QStringLiteral(" "));
    CodeRow(EastWestTable, "東西", 1, QStringLiteral("美浦"));
    CodeRow(EastWestTable, "東西", 2, QStringLiteral("栗東"));
    CodeRow(OwnerTable, "馬主", 0, QStringLiteral("馬主"));
    CodeRow(BreedingAreaTable, "産地", 0, QStringLiteral("日高"));
    // The breed table is written through a cursor of its own, which lives until the end of this
    // function.
    db::TableCursor breeds(*RaceDb, QStringLiteral("品種"));
    CodeRow(breeds, "品種", 1, QStringLiteral("サラ"));
}

void WritePeople() {
    // The runs use jockey 0 for a rider who is not known. This row gives that code a name to show.
    AddRow(JockeyTable, {{"騎手コード", 0}, {"騎手名", QStringLiteral("？？")}});
    AddRow(JockeyTable, {{"騎手コード", kFixtureJockey},
                         {"騎手名", QStringLiteral("武豊")},
                         {"カタカナ", QStringLiteral("タケユタカ")},
                         {"生年月日", 19690315},
                         {"初免許年", 1987},
                         {"東西コード", 2},
                         {"現役", 0}});
    AddRow(TrainerTable, {{"調教師コード", kFixtureTrainer},
                          {"調教師名", QStringLiteral("調教一郎")},
                          {"カタカナ", QStringLiteral("チョウキョウイチロウ")},
                          {"生年月日", 19670616},
                          {"初免許年", 1980},
                          {"東西コード", 1},
                          {"現役", 0}});
    // Birth date, licence year and reading are left unset on purpose of the tests for missing
    // values, and no 東西 row is written for code 3.
    AddRow(TrainerTable, {{"調教師コード", kOtherTrainer},
                          {"調教師名", QStringLiteral("調教二郎")},
                          {"東西コード", 3},
                          {"現役", 1}});
    // Two horses for one trainer and one for the other, so a trainer's horse list can be told
    // apart from a list of all horses.
    const std::pair<int32_t, int32_t> horses[] = {{kFixtureHorseA, kFixtureTrainer},
                                                  {kFixtureHorseB, kFixtureTrainer},
                                                  {kFixtureHorseC, kOtherTrainer}};
    for (const auto& [horse, trainer] : horses)
        AddRow(HorseTable, {{"馬コード", horse},
                            {"馬名", QStringLiteral("ホース%1").arg(horse)},
                            {"生年月日", 20190405},
                            {"品種コード", 1},
                            {"性別コード", 1},
                            {"毛色コード", 2},
                            {"馬記号コード", 0},
                            {"馬主コード", 0},
                            {"産地コード", 0},
                            {"調教師コード", trainer},
                            {"現役", 0}});
}

}  // namespace

void WritePersonFixture(const std::vector<PersonFixtureRun>& runs) {
    WriteCodeTables();
    WritePeople();
    // The keys of the races already written. Two runners with the same date, venue and race number
    // share one race row.
    std::set<std::tuple<int32_t, int, int>> races;
    for (const PersonFixtureRun& r : runs) {
        // The second part of insert's result is true only for a new key, so the first run of a
        // race sets its grade, track, distance, field size and payout. Later runs of that race
        // should carry the same values, since theirs are not written here.
        if (races.insert({r.date, r.venue, r.raceNo}).second)
            AddRow(RaceCardTable, {{"日付", r.date},         {"場コード", r.venue},
                                   {"レースＮＯ", r.raceNo}, {"グレード", r.graded ? 1 : 0},
                                   {"競走条件", 703},        {"トラック", r.track},
                                   {"距離", r.distance},     {"出走頭数", r.fieldSize},
                                   {"馬場状態", 1},          {"単勝1", r.winPayout},
                                   {"本賞金1", 1000.0},      {"本賞金2", 400.0},
                                   {"本賞金3", 250.0},       {"本賞金4", 150.0},
                                   {"本賞金5", 100.0},       {"本賞金6", 50.0},
                                   {"付加金1", 10},          {"付加金2", 4},
                                   {"付加金3", 2},           {"付加金4", 1}});
        // Written for every run, also when its race row exists already. The grade is stored a
        // second time as 重賞, from this run's own value, so runners of one race have to agree on
        // it.
        AddRow(ResultTable, {{"日付", r.date},
                             {"場コード", r.venue},
                             {"レースＮＯ", r.raceNo},
                             {"馬番", r.horseNo},
                             {"馬コード", r.horse},
                             {"騎手コード", r.jockey},
                             {"調教師コード", r.trainer},
                             {"確定着順", r.finish},
                             {"重賞", r.graded},
                             {"単勝人気", 2},
                             {"異常区分コード", 0}});
    }
}

}  // namespace ta::test
