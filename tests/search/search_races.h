#pragma once
// Fixtures of the race search: the code tables as the maker's code file fills them (each
// table that the search lists whole with its blank-named row " "), and race rows of 出馬表
// made from a few values each, the rest filled in plausibly from the race key.

#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

namespace ta::test::search {

// Adds the code tables' rows through the shared cursors of the open context.
void AddCodeTables();

struct RaceRow {
    int32_t date = 20240106;
    int venue = 5;
    int raceNo = 1;
    int meeting = 1, day = 1;
    int grade = 0;
    int raceType = 13;
    QString symbol = QStringLiteral("000");
    int condition = 703;
    int weightRule = 3;
    int track = 11;
    int distance = 1600;
    int runners = 16;
    QVariant weather, going;  // Null until the results are read
    QVariant name;            // 特別競走名; Null for a race without one
    int ordinal = 0;
    int startTime = 1000;
    int win = 0;
    std::array<int, 3> place{};
    int bracket = 0, quinella = 0;
    std::array<int, 3> wide{};
    std::array<int, 3> placeNumbers{};  // 複勝馬番1..3
    int bracketNumbers = 0;             // 枠連枠番1
    std::array<int, 3> favourites{};    // 人気出目1..3
    int flag = 1;                       // 更新フラグ
};

// A race with results: payouts, weather and going filled from its key.
RaceRow WithResults(RaceRow race, int seed);

void AddRace(const RaceRow& race);

}  // namespace ta::test::search
