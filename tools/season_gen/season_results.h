#pragma once
// How a generated race is run: the card entries of its runners, the finishing order, times,
// margins, corners and laps, the odds the public gave and the payouts and prize money that
// follow from them, all agreeing with one another.

#include "season_model.h"

#include <utility>

namespace ta::season {

class Random;

// Fills race.runs (by horse number) and every result, odds and payout of `race` for the
// horses `runners` (indices into `horses`), ridden by jockeys of group `jockeyGroup` (0..2)
// out of `jockeys`.
void SimulateRace(Race& race, const std::vector<int>& runners, const std::vector<Horse>& horses,
                  size_t jockeys, int jockeyGroup, Random& rng);

// Brackets of a field of n runners: horse numbers 1..n into brackets 1..8, the last brackets
// taking the extra horses.
int BracketOf(int horseNumber, int runners);

// Position of the pair a < b in the record order 1-2, 1-3, … 17-18 (from 0).
int QuinellaPairIndex(int a, int b);

// The payouts of a run race by its official placings (season_payouts.cpp): win, place
// (three places from eight starters on, two below), bracket quinella and quinella on the
// first two, wide on the first three. A dead heat pays every combination it makes, sharing
// the pool among more of them.
void PayOut(Race& race);

// The 異常区分 code the import gives a runner; the service's class and sub-code of it.
int AbnormalTableCode(Abnormal abnormal);
struct ServiceAbnormal {
    const char* klass;
    const char* sub;
};
ServiceAbnormal ServiceAbnormalOf(Abnormal abnormal);
// The maker's 異常区分 code table, (code, name), and the name of one code ("" for none).
const std::vector<std::pair<int, const char*>>& AbnormalCodeTable();
QString AbnormalCodeName(int code);

// Rank (1 = most popular) of each value, smaller values first; zeros take no rank.
std::vector<int> Ranks(const std::vector<int>& values);
int64_t RoundTo(double value, int64_t unit);
// n with leading zeros to `width` digits.
QString Digits(int n, int width);

}  // namespace ta::season
