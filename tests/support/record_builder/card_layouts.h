#pragma once
// The layouts of the race-card files QRV_DEN1.QD2 (one record per race) and QRV_DEN2.QD2
// (one record per runner, with three training blocks), and records of a plausible race
// card to start a test from.

#include "record_builder.h"

#include <QString>
#include <vector>

namespace ta::test::records {

// The key fields that the race-card and the results files begin with: racecourse, year,
// meeting, day, race_number, date.
std::vector<FieldLayout> RaceKeyFields();

// 779 bytes. Fields: racecourse, year, meeting, day, race_number, date, grade_1, jump,
// ordinal, special_name, short_name, grade_2, weight_rule, race_symbol, race_type,
// condition, course_hundreds, course_tens, course_units, course_setting, distance,
// start_time, runners, estimated_good, estimated_bad.
const Layout& RaceCardRaceLayout();

// 117 bytes. Fields: rider, date, place, course, going, f8, f7, f6, f5, f4, f3, f1,
// position, way_of_going, trend, remark.
const Layout& TrainingLayout();

// 743 bytes. Fields: racecourse, year, meeting, day, race_number, date, bracket,
// horse_number, horse_code, horse_name, sex, blinker, weight, jockey_code, jockey_name,
// jockey_east_west, apprentice, trainer_code, trainer_name, card_mark, partner_flag,
// partner_text, and the training blocks as training1.rider … training3.remark.
const Layout& RaceCardRunnerLayout();

// The key of one race as the service writes it.
struct ServiceRaceKey {
    QString racecourse = QStringLiteral("05");  // 東京 in the service's numbering
    int date = 20240106;
    int raceNumber = 1;
};

// A flat turf race of 16 runners with every read field filled and known codes.
Record CardRace(const ServiceRaceKey& key);
// Runner `horseNumber` of that race, with a horse, jockey and trainer derived from it
// and three filled training blocks.
Record CardRunner(const ServiceRaceKey& key, int horseNumber);

}  // namespace ta::test::records
