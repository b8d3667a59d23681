#pragma once
// Fixtures of the horse search and the race card's horse-list shortcuts: the code and name
// tables a horse joins, horses of 競走馬 made from a few values each, and runners of a race
// in 競走成績 that point at them.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <map>

namespace ta::test::search {

// Adds the tables' rows through the shared cursors of the open context. Code 1 of the
// owner, breeder, breeding-area, sire and dam tables is the placeholder a horse entered from
// a race card only carries.
void AddHorseTables();

struct HorseRow {
    int32_t code = 0;
    QString name;
    int32_t birth = 19990401;
    int sex = 1, coat = 1, symbol = 0, breed = 1;
    int trainer = 1, owner = 2, breeder = 2, area = 2, sire = 2, dam = 2;
    int retired = 0;  // 現役: 0 still racing
};
void AddHorse(const HorseRow& horse);

// A runner of a race: its horse code under the race key and horse number.
void AddRunner(int32_t date, int venue, int raceNo, int horseNo, int32_t horseCode);

// The horses of the shared fixture by letter (codes 1001.. in letter order); each test
// names the letters it expects.
std::map<QString, HorseRow> Horses();
// Adds the tables and every horse of Horses().
void AddHorseFixture();
// The letter of a horse code of the fixture, "?" for another.
QString LetterOf(int32_t horseCode);

}  // namespace ta::test::search
