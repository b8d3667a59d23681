#pragma once
// QRV_SEI1.QD2: one 2756-byte record per race with its results. The record as fields
// (bytes decoded from CP932 one field at a time) and what the fields give the race row:
// laps and pace, payouts, prize and added money, start time.

#include "import/readers/card_race_record.h"
#include "import/readers/results_fields.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace ta::import {

inline constexpr int kResultRaceRecordLength = 2756;

struct ProgressLine {
    QString lapMarker;  // 1 character, a blank included
    QString pointCode;  // 2 characters: 0..13, 12 and 2..4 the corners
    QString order;      // the passing-order text, padded with blanks
};

struct PayoutEntry {
    QString number;  // horse number, bracket pair or horse pair
    QString payout;
    QString popularity;  // empty for win and place
};

struct ResultRaceRecord {
    // The race header and card fields, which the results give as the race card does.
    RaceCardRaceRecord card;
    std::array<QString, 5> prizes;
    QString addedMoney;
    QString qrvPace, weather, going;
    std::array<PayoutEntry, 3> win;
    std::array<PayoutEntry, 5> place;
    std::array<PayoutEntry, 3> bracketQuinella;
    std::array<PayoutEntry, 3> quinella;
    std::array<PayoutEntry, 7> wide;
    std::array<QString, 18> laps;
    std::array<ProgressLine, 9> progress;
    std::array<QString, 6> startSituations;
};

// nullopt for a record shorter than the layout (a file that ends inside it).
std::optional<ResultRaceRecord> DecodeResultRace(QByteArrayView bytes);

// The lap columns the record sets: ラップタイム1..18 for each lap that is a number below 256.
ColumnValues LapColumns(const ResultRaceRecord& record);

// ペース from the laps (tenths of a second, lap 1 first, 0 for a lap not held): 67 plus the
// first 600 metres minus the last 600, limited to 0..100; 255 for a jump race (track 50 and
// above) and when either part is 0. A first lap of 100 or less is a 100-metre section, so
// half of lap 4 completes the first 600 metres.
float PaceFromLaps(int trackCode, const std::array<int, 18>& laps);

// The payout columns in the order they are written; a field that is not a number is left
// out, so the column keeps what it holds.
ColumnValues PayoutColumns(const ResultRaceRecord& record);

// 本賞金1..5 in thousands of yen with their fraction, and 付加金1..3 shared 70/20/10 from the
// added money. A prize or an added money that is not a number is left out.
ColumnValues PrizeColumns(const ResultRaceRecord& record);

}  // namespace ta::import
