#pragma once
// A small race database made by a generator: code tables, masters and races with their
// runners, written in a shuffled order through the shared cursors. Each runner's fields are
// kept, so that a test can say which runners a search must find.

#include <QString>
#include <cstdint>
#include <vector>

namespace ta::test {

struct StatsRunner {
    int32_t date;
    int venue;
    int raceNo;
    int horseNo;
    int frame;
    int32_t horseCode;
    int32_t jockeyCode;
    int32_t trainerCode;
    int favourite;
    int32_t odds;  // times 10
    int finish;
    int bodyWeight;
    QString change;  // as stored, "" for Null
    int32_t index;   // times 100
    int style;       // 脚質2
    int32_t birth;   // yyyymmdd
    int sire;
    int damSire;
    int sex;
    int coat;
    QString raceName;
    QString jockeyName;
    int distance;
    int track;
    // A code with no row in its table: the inner joins leave the runner out (of the pedigree
    // form only when it is a pedigree code).
    bool orphan = false;
    bool pedigreeOrphan = false;
    QString shortName;  // 競走名略称 of its race, "" for Null
    int32_t owner = 0;
    int32_t dam = 0;
};

// Writes the fixture into the open context's qmm.mdb and returns every runner written.
std::vector<StatsRunner> WriteStatsFixture();

}  // namespace ta::test
