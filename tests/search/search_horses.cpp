/*
 * Writes a small set of horses, and the lookup rows they join, into the open test context.
 * AddHorseFixture fills the lookup tables first and then adds one row for each entry of Horses().
 * That function builds its map afresh on each call, so AddHorseFixture and LetterOf agree on codes
 * without shared state. AddRunner is separate and ties a horse code to a race. A context must be
 * open before rows are added, because the rows go through core's shared cursors and RaceDb.
 */
#include "search_horses.h"

#include "core/context/context.h"
#include "core_data.h"

#include <initializer_list>
#include <utility>

namespace ta::test::search {
namespace {

using Entries = std::initializer_list<std::pair<int, const char16_t*>>;

// Relies on the schema's naming: the name column is called like the table and the code column adds
// コード, so 性別 fills 性別コード and 性別. A null name pointer is stored as Null, which differs from the
// blank name " ".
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

// Not done by Fill, because the name column here is 調教師名 rather than 調教師 and two more columns are
// needed.
void Trainer(int code, const char16_t* name, int eastWest) {
    AddRow(core::TrainerTable, {{"調教師コード", code},
                                {"調教師名", QString::fromUtf16(name)},
                                {"東西コード", eastWest},
                                {"現役", 0}});
}

}  // namespace

void AddHorseTables() {
    Fill(core::SexTable, "性別", {{0, u" "}, {1, u"牡"}, {2, u"牝"}, {3, u"セン"}});
    Fill(core::CoatColorTable, "毛色", {{0, u" "}, {1, u"栗毛"}, {2, u"鹿毛"}, {3, u"芦毛"}});
    Fill(core::HorseSymbolTable, "馬記号",
         {{0, u" "}, {1, u"（抽）"}, {2, u"（父）"}, {9, nullptr}});
    Fill(core::EastWestTable, "東西", {{1, u"美浦"}, {2, u"栗東"}});
    Fill(core::OwnerTable, "馬主", {{1, u"－"}, {2, u"社台レースホース"}, {3, u"金子真人"}});
    Fill(core::BreederTable, "生産者",
         {{1, u"－"}, {2, u"ノーザンファーム"}, {3, u"社台ファーム"}});
    Fill(core::BreedingAreaTable, "産地", {{1, u"－"}, {2, u"早来"}, {3, u"千歳"}});
    Fill(core::SireTable, "父名", {{1, u"－"}, {2, u"サンデーサイレンス"}, {3, u"トニービン"}});
    Fill(core::DamTable, "母名", {{1, u"－"}, {2, u"ウインドインハーヘア"}, {3, u"エアグルーヴ"}});
    Trainer(1, u"藤沢 和雄", 1);
    Trainer(2, u"藤原 英昭", 2);
    Trainer(3, u"池江 泰郎", 2);
    // 品種 has no shared cursor.
    core::RaceDb->exec(QStringLiteral("INSERT INTO 品種 (品種コード, 品種) VALUES (1, 'サラ系')"));
}

void AddHorse(const HorseRow& h) {
    AddRow(core::HorseTable, {{"馬コード", h.code},
                              {"馬名", h.name},
                              {"生年月日", h.birth},
                              {"性別コード", h.sex},
                              {"毛色コード", h.coat},
                              {"馬記号コード", h.symbol},
                              {"品種コード", h.breed},
                              {"調教師コード", h.trainer},
                              {"馬主コード", h.owner},
                              {"生産者コード", h.breeder},
                              {"産地コード", h.area},
                              {"父馬コード", h.sire},
                              {"母馬コード", h.dam},
                              {"現役", h.retired}});
}

// The bracket puts two horses in each whatever the field size: horses 1 and 2 get bracket 1,
// horses 15 and 16 bracket 8.
void AddRunner(int32_t date, int venue, int raceNo, int horseNo, int32_t horseCode) {
    AddRow(core::ResultTable, {{"日付", date},
                               {"場コード", venue},
                               {"レースＮＯ", raceNo},
                               {"馬番", horseNo},
                               {"枠番", (horseNo + 1) / 2},
                               {"馬コード", horseCode}});
}

// Each horse starts from the HorseRow defaults, so a line here sets only what makes that horse
// differ.
std::map<QString, HorseRow> Horses() {
    const auto horse = [](const char16_t* name, int32_t birth) {
        HorseRow h;
        h.name = QString::fromUtf16(name);
        h.birth = birth;
        return h;
    };
    HorseRow a = horse(u"アドマイヤ", 19990101);
    // The births of a, b and c sit on the edges of 1999: its first day, its last day and the day
    // before it.
    HorseRow b = horse(u"ブラック", 19991231);
    b.sex = 2, b.coat = 2, b.symbol = 1, b.trainer = 2, b.owner = 3, b.breeder = 3, b.area = 3;
    b.dam = 3, b.retired = 1;
    HorseRow c = horse(u"キング", 19981231);
    c.coat = 3, c.trainer = 3, c.sire = 3;
    // The apostrophe also ends a string literal in SQL, so this name shows whether a search quotes
    // its text.
    HorseRow d = horse(u"O'Hara", 19920101);
    d.sex = 3, d.owner = 1, d.breeder = 1, d.area = 1, d.sire = 3, d.dam = 3, d.retired = 1;
    HorseRow e = horse(u"双子", 20000505);
    e.trainer = 3;
    HorseRow f = horse(u"双子", 19911231);  // entered from a race card only
    f.owner = 1, f.breeder = 1, f.area = 1, f.sire = 1, f.dam = 1;
    HorseRow g = horse(u"ゴースト", 19990601);  // its symbol has no row: never listed
    g.symbol = 5;
    HorseRow h = horse(u"ハーツ", 19980601);
    h.sire = 3, h.trainer = 2;
    std::map<QString, HorseRow> horses;
    int32_t code = 1001;
    // Codes follow the order of this list, 1001 for a to 1008 for h. The pairs are taken by value
    // because list elements are const and r.code is set here.
    for (auto [k, r] : {std::pair{"a", a},
                        {"b", b},
                        {"c", c},
                        {"d", d},
                        {"e", e},
                        {"f", f},
                        {"g", g},
                        {"h", h}}) {
        r.code = code++;
        horses[QString::fromLatin1(k)] = r;
    }
    return horses;
}

void AddHorseFixture() {
    AddHorseTables();
    for (const auto& [letter, horse] : Horses()) AddHorse(horse);
}

// Looks in a rebuilt Horses() map, not in the database: 1003 gives "c" even if no row was added.
QString LetterOf(int32_t horseCode) {
    for (const auto& [letter, horse] : Horses())
        if (horse.code == horseCode) return letter;
    return QStringLiteral("?");
}

}  // namespace ta::test::search
