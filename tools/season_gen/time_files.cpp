#include "time_files.h"

#include "season_random.h"

#include <initializer_list>

namespace ta::season {
namespace {

// One record of the maker's comma files: numbers in their shortest form, CR LF at the end.
QByteArray ItemLine(std::initializer_list<int64_t> items) {
    QByteArray line;
    for (const int64_t item : items) {
        if (!line.isEmpty()) line += ',';
        line += QByteArray::number(item);
    }
    return line + "\r\n";
}

}  // namespace

bool DayHasStandardTimes(size_t day) {
    return day % 4 == 1;
}

std::vector<StandardTime> StandardTimesOf(const RaceDay& day) {
    std::vector<StandardTime> times;
    for (const Race& race : day.races) {
        int winner = 0;
        for (const Run& run : race.runs)
            if (run.arrival == 1) winner = run.tenths;
        if (winner <= 0) continue;
        // The maker's times stand a little behind the day's winner.
        times.push_back({race.date, race.venue, race.raceNo, TimeCodeOfTenths(winner + 5),
                         TimeCodeOfTenths(winner + 3)});
    }
    return times;
}

std::vector<AddedTime> AddedTimesOf(const Season& season, const RaceDay& day) {
    // A stream of its own, so that the corrections leave the season's races as they were.
    Random rng(uint64_t(season.options.seed) * 1000003u + uint64_t(day.date));
    std::vector<AddedTime> times;
    for (const Race& race : day.races)
        for (const Run& run : race.runs) {
            // Only a run with a time gets a correction.
            if (!rng.chance(0.04) || run.tenths == 0) continue;
            int tenths = 0;
            if (!rng.chance(0.2)) {
                tenths = rng.uniform(1, 4);
                if (rng.chance(0.5)) tenths = -tenths;
            }
            times.push_back({race.date, race.venue, race.raceNo, run.number, tenths});
        }
    return times;
}

QByteArray StandardTimeFile(const std::vector<StandardTime>& times) {
    QByteArray bytes;
    for (const StandardTime& t : times)
        bytes += ItemLine({t.date, t.venue, t.raceNo, t.standard, t.base});
    return bytes;
}

QByteArray AddedTimeFile(const std::vector<AddedTime>& times) {
    QByteArray bytes;
    for (const AddedTime& t : times)
        bytes += ItemLine({t.date, t.venue, t.raceNo, t.horseNumber, t.tenths});
    return bytes;
}

}  // namespace ta::season
