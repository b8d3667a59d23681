#pragma once
// Names for the synthetic season: horses, dams, people, owners, breeders and races, each a
// fixed function of a number so that the same seed always names alike. Horse names are
// unique for numbers below HorseNameCount().

#include <QString>

namespace ta::season {

int HorseNameCount();
QString HorseName(int n);      // katakana, at most nine characters
QString DamName(int n);        // like a horse name, from another part of the list
QString SireName(int n);       // one of a few dozen stallions
QString PersonName(int n);     // "姓　名", full-width
QString PersonReading(int n);  // half-width katakana reading of PersonName(n)
QString OwnerName(int n);
QString BreederName(int n);
// Race names keep to their month and their racecourse: a special race (race 9, 10 or 11) by
// the month, the racecourse's place among the month's three, the race and the day; a graded
// race by the month, the place and the weekend of the month. At most fifteen characters; only
// an open race is named "…オープン".
QString SpecialRaceName(int month, int slot, int raceNo, bool sunday,
                        bool open);  // "…ステークス", "…特別"
QString GradedRaceName(int month, int slot, int weekendOfMonth);  // "…記念", "…杯"
QString VenueName(int venue);                                     // 1..10

}  // namespace ta::season
