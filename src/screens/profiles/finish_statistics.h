#pragma once
// How often a horse, a jockey or a trainer finished first, second, third or unplaced, by
// track category, distance band and going (turf and dirt apart) and by racecourse, with the
// prize money won: one walk over a profile's runs, oldest first, shared by the three
// profile windows. The members differ only in the rules of MemberRules.

#include "platform/grid/cell_grid.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ta::screens::profiles {

enum class StatsMember { Horse, Jockey, Trainer };

struct MemberRules {
    int seekFirst = 1;  // finishes for which the race row is sought (0..99: every run)
    int seekLast = 5;
    int prizePlaces = 5;         // 本賞金1..n for these finishes
    bool countEveryRun = false;  // every row is a run
    bool countPaidRuns = false;  // only runs whose race paid a win
};
MemberRules RulesOf(StatsMember member);

// One run as the walk reads it; the caller has turned the names into codes.
struct StatsRun {
    int venueCode = 0;
    int32_t date = 0;
    int raceNo = 0;
    int finish = 0;  // 0: no finishing position
    int trackCode = 0;
    int distance = 0;
    int goingCode = 0;
    int fieldSize = 0;  // 出走頭数 (jockey and trainer)
};

// The prize fields of a race's 出馬表 row (Null read as 0).
struct RacePrizes {
    std::array<double, 6> prize{};  // 本賞金1..6, thousands of yen
    std::array<double, 4> added{};  // 付加金1..4
    double winPayout = 0;           // 単勝1
};
using RacePrizeLookup =
    std::function<std::optional<RacePrizes>(int32_t date, int venueCode, int raceNo)>;
// The lookup on RaceCardTable.
RacePrizeLookup RaceCardPrizes();

// ---- Classification of one run ----
enum class Surface { None, Turf, Dirt };
std::optional<int> FinishClass(int finish);       // 0 1着 .. 3 着外
std::optional<int> TrackCategory(int trackCode);  // 0 芝左 .. 6 障害
Surface SurfaceOf(int trackCode);                 // turf up to 22, dirt 23 and 24
int DistanceBand(int distance);                   // 0 ～1400 .. 4 2300～
std::optional<int> GoingRow(int goingCode);       // 0 良 .. 3 不良
std::optional<int> VenueRow(int venueCode);       // 0..9 for the central racecourses

// Counts are 32 bits: a long career or a busy jockey passes what a byte or a short holds.
using ClassCounts = std::array<uint32_t, 4>;
struct FinishStatistics {
    ClassCounts overall{};
    std::array<ClassCounts, 7> tracks{};
    std::array<ClassCounts, 5> turfDistance{}, dirtDistance{};
    std::array<ClassCounts, 4> turfGoing{}, dirtGoing{};
    std::array<ClassCounts, 10> venues{};
    int64_t prizeTotal = 0;  // thousands of yen
    int64_t addedTotal = 0;
    uint32_t runs = 0;  // jockey and trainer
    uint32_t wins = 0;
    uint32_t top2 = 0;
    uint32_t top3 = 0;
};

// Called for every run in the walk's order (oldest first) with its index in `newestFirst`,
// before it is counted (`counted` false) and after its surface grids (`counted` true).
using RunVisitor = std::function<void(size_t index, bool counted)>;

struct WalkOutcome {
    std::optional<FinishStatistics> stats;  // none: the walk stopped on a missing race row
    QString message;                        // shown by the caller when it stopped
};
WalkOutcome WalkFinishStatistics(StatsMember member, const std::vector<StatsRun>& newestFirst,
                                 const RacePrizeLookup& prizes, const RunVisitor& visit = {});

inline const QString kRaceCardMissingMessage = QStringLiteral("出馬表データがありません");

// ---- The six grids (MSFlexGrid1..6) ----
// Nothing for a walk that stopped: the headings stay, every count cell is empty.
std::array<grid::CellGrid, 6> FinishGrids(const std::optional<FinishStatistics>& stats,
                                          const QStringList& venueNames);
// The names of racecourses 1 to 10 as the lookup gives them ("－－" when missing).
QStringList CentralVenueNames();

// A share as the jockey and trainer windows show it: "33.3%", "50%", ".5%"; "0" for none.
QString RateText(uint32_t count, uint32_t runs);

}  // namespace ta::screens::profiles
