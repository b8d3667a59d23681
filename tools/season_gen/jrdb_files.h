#pragma once
// The outside provider's per-runner index files of a generated race day: a KYC file (with
// the marks and aptitude codes) on most days, a KYB file on every fourth, one record per
// runner with figures that follow from the runner's ability and the public's odds.

#include "season_model.h"

#include <QByteArray>
#include <QString>

namespace ta::season {

// What a record says of one runner, as the import stores it in 専門誌.
struct JrdbFigures {
    int idm = 0, jockeyIndex = 0, infoIndex = 0, totalIndex = 0;
    int trainingIndex = 0, stableIndex = 0;
    int style = 0;                           // 脚質 1..4
    double baseOdds = 0;                     // 基準オッズ, one decimal
    int basePopularity = 0;                  // 基準人気順位
    double placeOdds = 0;                    // 複勝オッズ, one decimal
    int totalMark = 0;                       // 総合印 1..6, KYC only
    int turfAptitude = 0, dirtAptitude = 0;  // 1..3, KYC only
};

// The figures of `run` in `race`, the same for every call.
JrdbFigures JrdbFiguresOf(const Season& season, const Race& race, const Run& run);

// Whether race day `day` (index into Season::days) brings a KYC file rather than a KYB one.
bool JrdbDayIsKyc(size_t day);
// "KYCyymmdd.txt" or "KYByymmdd.txt".
QString JrdbFileName(int32_t date, bool kyc);
// Every runner of the day; races whose meeting or day the one-character fields cannot hold
// are left out.
QByteArray JrdbIndexFile(const Season& season, const RaceDay& day, bool kyc);

}  // namespace ta::season
