#pragma once
// The maker's comma files of a generated race day: TIME.DAT, the standard and base times of
// the races of some days, and FUKA.DAT, the added-time corrections a user sent back for a few
// runners of every day (with a zero now and then, which the import passes over).

#include "season_model.h"

#include <QByteArray>
#include <vector>

namespace ta::season {

struct StandardTime {
    int32_t date = 0;
    int venue = 0, raceNo = 0;
    int standard = 0, base = 0;  // time codes M SS T
};

struct AddedTime {
    int32_t date = 0;
    int venue = 0, raceNo = 0, horseNumber = 0;
    int tenths = 0;  // signed; 0 is written but not stored
};

// Whether race day `day` (index into Season::days) brings a TIME.DAT.
bool DayHasStandardTimes(size_t day);
std::vector<StandardTime> StandardTimesOf(const RaceDay& day);
std::vector<AddedTime> AddedTimesOf(const Season& season, const RaceDay& day);

QByteArray StandardTimeFile(const std::vector<StandardTime>& times);  // TIME.DAT
QByteArray AddedTimeFile(const std::vector<AddedTime>& times);        // FUKA.DAT

}  // namespace ta::season
