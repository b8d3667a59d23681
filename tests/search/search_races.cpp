/*
 * Supplies the race search tests with code tables and race rows. AddCodeTables writes the lookup
 * rows, and AddRace writes one race card row from a RaceRow. WithResults touches no database: it
 * returns a copy with results worked out from a seed, to be passed on to AddRace. Both writers use
 * the shared cursors, so a context must be open.
 */
#include "search_races.h"

#include "core/context/context.h"

#include <initializer_list>
#include <utility>

namespace ta::test::search {
namespace {

using Entries = std::initializer_list<std::pair<QVariant, const char16_t*>>;

// Codes are QVariant because race symbols have text codes such as "A00" while the other tables use
// numbers.
void Fill(const std::unique_ptr<db::TableCursor>& cursor, const char* table, Entries entries) {
    const QString name = QString::fromUtf8(table);
    const QString code = name + QStringLiteral("コード");
    for (const auto& [c, n] : entries) {
        cursor->addNew();
        cursor->set(code, c);
        cursor->set(name, n ? QVariant(QString::fromUtf16(n)) : QVariant());
        cursor->update();
    }
}

}  // namespace

void AddCodeTables() {
    // The window tests count these rows: codes 1 to 10 and a blank make 11 entries, and 30 and 44
    // bring the full list to 13.
    Fill(core::VenueTable, "競馬場",
         {{1, u"札幌"},
          {2, u"函館"},
          {3, u"福島"},
          {4, u"新潟"},
          {5, u"東京"},
          {6, u"中山"},
          {7, u"中京"},
          {8, u"京都"},
          {9, u"阪神"},
          {10, u"小倉"},
          {30, u"門別"},
          {44, u"大井"}});
    Fill(core::GradeTable, "グレード",
         {{0, u" "}, {1, u"Ｇ１"}, {2, u"Ｇ２"}, {3, u"Ｇ３"}, {5, u"特別"}});
    Fill(core::RaceTypeTable, "競走種別",
         {{0, u" "}, {11, u"２歳"}, {12, u"３歳"}, {13, u"３歳以上"}, {14, u"４歳以上"}});
    Fill(core::RaceConditionTable, "競走条件",
         {{5, u"１勝クラス"},
          {10, u"２勝クラス"},
          {16, u"３勝クラス"},
          {701, u"新馬"},
          {703, u"未勝利"},
          {999, u"オープン"},
          {1001, u"その他"}});
    Fill(core::RaceSymbolTable, "競走記号",
         {{QStringLiteral("000"), u" "},
          {QStringLiteral("A00"), u"（混）"},
          {QStringLiteral("N00"), u"（国際）"},
          {QStringLiteral("Z99"), nullptr}});
    Fill(core::WeightRuleTable, "重量種別",
         {{0, u" "}, {1, u"ハンデ"}, {2, u"別定"}, {3, u"馬齢"}, {4, u"定量"}});
    Fill(core::WeatherTable, "天候", {{0, u" "}, {1, u"晴"}, {2, u"曇"}, {3, u"雨"}});
    Fill(core::GoingTable, "馬場状態",
         {{0, u" "}, {1, u"良"}, {2, u"稍重"}, {3, u"重"}, {4, u"不良"}});
    Fill(core::TrackTable, "トラック",
         {{10, u"芝・直線"},
          {11, u"芝・左"},
          {17, u"芝・右"},
          {23, u"ダート・左"},
          {24, u"ダート・右"},
          {29, u"ダート・直線"},
          {51, u"障害・芝"}});
}

// The same seed gives the same results, so a test can work out what it expects: seed 4 gives
// weather 2, going 1 and a win payout of 298. The runner count must not be zero, as it is a
// divisor below.
RaceRow WithResults(RaceRow race, int seed) {
    race.weather = 1 + seed % 3;
    race.going = 1 + seed % 4;
    race.win = 150 + 37 * seed;
    // The third place payout stays 0 with seven runners or fewer.
    race.place = {110 + 3 * seed, 130 + 5 * seed, race.runners > 7 ? 150 + 7 * seed : 0};
    race.bracket = 400 + 11 * seed;
    race.quinella = 600 + 13 * seed;
    race.wide = {250 + seed, 300 + 2 * seed, 350 + 3 * seed};
    // The modulo keeps the numbers within 1 to the runner count: seed 4 with 16 runners gives 5, 8
    // and 12.
    race.placeNumbers = {1 + seed % race.runners, 1 + (seed + 3) % race.runners,
                         1 + (seed + 7) % race.runners};
    race.bracketNumbers = 10 + seed % 8 + 1;
    race.favourites = {1 + seed % 5, 2 + seed % 4, 3 + seed % 3};
    return race;
}

void AddRace(const RaceRow& r) {
    // Numbered columns count from 1 while the arrays count from 0, hence the i - 1 in the loop
    // below.
    const auto series = [](const char* prefix, int i) {
        return QString::fromUtf8(prefix) + QString::number(i);
    };
    db::TableCursor& c = *core::RaceCardTable;
    c.addNew();
    // Year and month are cut from the date so that they cannot disagree with it: 20240106 gives
    // 2024 and 1. An unset weather, going or name is written as Null.
    const std::pair<const char*, QVariant> fields[] = {
        {"日付", r.date},          {"場コード", r.venue},      {"レースＮＯ", r.raceNo},
        {"年", r.date / 10000},    {"月", r.date / 100 % 100}, {"回次", r.meeting},
        {"日次", r.day},           {"第ｎ回", r.ordinal},      {"特別競走名", r.name},
        {"グレード", r.grade},     {"競走種別", r.raceType},   {"競走記号", r.symbol},
        {"競走条件", r.condition}, {"重量種別", r.weightRule}, {"トラック", r.track},
        {"距離", r.distance},      {"発走時刻", r.startTime},  {"出走頭数", r.runners},
        {"天候", r.weather},       {"馬場状態", r.going},      {"単勝1", r.win},
        {"枠連1", r.bracket},      {"馬連1", r.quinella},      {"枠連枠番1", r.bracketNumbers},
        {"更新フラグ", r.flag}};
    for (const auto& [name, value] : fields) c.set(QString::fromUtf8(name), value);
    for (int i = 1; i <= 3; ++i) {
        c.set(series("複勝", i), r.place[size_t(i - 1)]);
        c.set(series("拡連", i), r.wide[size_t(i - 1)]);
        c.set(series("複勝馬番", i), r.placeNumbers[size_t(i - 1)]);
        c.set(series("人気出目", i), r.favourites[size_t(i - 1)]);
    }
    c.update();
}

}  // namespace ta::test::search
