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
QString SpecialRaceName(int n);  // "…ステークス", "…特別", at most fifteen characters
QString GradedRaceName(int n);   // "…記念", "…杯"
QString VenueName(int venue);    // 1..10

}  // namespace ta::season
