#pragma once
// Jockeys, trainers and their runners around a reference date, written through the shared
// cursors of an opened context: the code tables the ride, run and horse lists join, one race
// row per race key of the runs and one result row per run.

#include <cstdint>
#include <vector>

namespace ta::test {

struct PersonFixtureRun {
    int32_t date;
    int raceNo;
    int horseNo;
    int32_t horse;  // kFixtureHorseA .. C
    int32_t jockey;
    int32_t trainer;
    int finish;
    int venue = 5;  // 5 東京, 44 大井
    int track = 11;
    int distance = 1600;
    int graded = 0;
    double winPayout = 150;  // 単勝1 of the race
    int fieldSize = 10;
};

inline constexpr int32_t kFixtureJockey = 1;    // born 1969/03/15, licence 1987, 栗東
inline constexpr int32_t kFixtureTrainer = 10;  // born 1967/06/16, licence 1980, 美浦
inline constexpr int32_t kOtherTrainer = 20;    // no birth date, licence 0, 東西 3
inline constexpr int32_t kFixtureHorseA = 101;  // trainer 10
inline constexpr int32_t kFixtureHorseB = 102;  // trainer 10
inline constexpr int32_t kFixtureHorseC = 103;  // trainer 20

// Every race pays 本賞金 1000, 400, 250, 150, 100, 50 and 付加金 10, 4, 2, 1 by place.
void WritePersonFixture(const std::vector<PersonFixtureRun>& runs);

}  // namespace ta::test
