#pragma once
// What a user waits for, run as the screens run it, each beside its bare work: the fewest
// reads and writes through the storage layer that the operation cannot do without. Each
// maker does its warm-up (and keeps what the bare work writes) before it returns.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace ta::userwait {

struct Race {
    int32_t date = 0;
    int venue = 0;
    int raceNo = 0;
    int runners = 0;
};

struct UserWait {
    QString name;
    QString sample;  // what one run covers
    // Each returns a count of what it read or built, so that nothing is optimised away.
    std::function<long long()> run;
    std::function<long long()> bare;
};

// The central races of the day by racecourse and race number.
std::vector<Race> RacesOn(int32_t date);
// `count` central races spread evenly over the imported ones, in date order.
std::vector<Race> SampleRaces(int count);

// A race's rows through the storage layer, for the comparison with SQLCipher's own calls: its
// 出馬表 and summary rows, its pool rows, and per runner the result row, its horse's earlier
// runs with their race rows (by the columns the history load reads; none for a runner that did
// not start) and the horse's row; every field read, nothing computed. The runners are counted
// from the 出馬表 row.
long long BareRaceReads(const Race& race);

UserWait CardOpening(const std::vector<Race>& races);
// The card's bare reads against the same reads on SQLCipher's own calls.
UserWait CardReads(const std::vector<Race>& races);
UserWait CardTabs(const std::vector<Race>& races);
UserWait RaceListSteps(int32_t date);
UserWait StatisticsScreen();
UserWait DayPrint(int32_t date, const QString& folder);
UserWait MonthExport(int32_t first, int32_t last, const QString& folder);

}  // namespace ta::userwait
