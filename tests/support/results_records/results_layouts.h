#pragma once
// The layouts of the results files QRV_SEI1.QD2 (one record per race) and QRV_SEI2.QD2
// (one record per runner, with one training block), and records of a plausible finished
// race to start a test from.

#include "card_layouts.h"

#include <QString>
#include <vector>

namespace ta::test::records {

// 2756 bytes. Fields: racecourse, year, meeting, day, race_number, date, grade_1, jump,
// ordinal, special_name, short_name, grade_2, weight_rule, race_symbol, race_type,
// condition, course_hundreds, course_tens, course_units, course_setting, distance,
// prize1..prize5, added_money, start_time, runners, estimated_good, estimated_bad,
// qrv_pace, weather, going; win1..3, place1..5 (.number, .payout); bracket1..3 (.pair,
// .payout, .popularity); quinella1..3 and wide1..7 (.pair, .payout, .popularity);
// lap1..lap18; progress1..9 (.marker, .point, .order); start1..start6.
const Layout& ResultRaceLayout();

// 474 bytes. Fields: racecourse, year, meeting, day, race_number, date, bracket,
// horse_number, horse_code, horse_name, sex, blinker, weight, body_weight, weight_change,
// service_index, jockey_code, jockey_name, jockey_east_west, apprentice, trainer_code,
// trainer_name, card_mark, main_mark, popularity, odds, official_placing, abnormal_sub,
// arrival, abnormal_class, time, margin_code, margin_sub, first_furlongs, last_furlongs,
// corner1..corner4, fourth_corner_place, and the training block as training.rider ….
const Layout& ResultRunnerLayout();

// A flat turf race of 16 runners over 1600 m (the race card's CardRace), with eight laps,
// one win, three places, payouts of every kind, prize and added money.
Record ResultRace(const ServiceRaceKey& key);

// Runner `horseNumber` of that race, finishing in the order of its number: place n in
// 1:34.0 plus n tenths, corners n, n, n, n; the horse, jockey and trainer of CardRunner.
Record ResultRunner(const ServiceRaceKey& key, int horseNumber);

// The runners 1..count of the race.
std::vector<Record> ResultRunners(const ServiceRaceKey& key, int count);

}  // namespace ta::test::records
