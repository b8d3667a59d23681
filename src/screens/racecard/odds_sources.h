#pragma once
// Where the race card's odds come from: the pool tables 票数1 and 票数3 and the odds files of
// the PAT betting software, turned into pseudo-votes in a pool of 100000. The readers show
// nothing; they fill CardOdds and say where the odds came from.

#include "screens/racecard/card_build.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace ta::screens::racecard {

inline constexpr int32_t kOddsPool = 100000;
inline constexpr double kWinVoteBase = 77700000;
inline constexpr double kPairVoteBase = 73800000;
inline constexpr int kPatMaxHorses = 18;
inline constexpr int kPatMaxBrackets = 8;

// Record lengths of the PAT files: win and bracket quinella, quinella, quinella (98 format).
inline constexpr int kPatWinBracketRecord = 829;
inline constexpr int kPatQuinellaRecord = 1978;
inline constexpr int kPatQuinella98Record = 3969;

enum class OddsSource : uint8_t { None = 0, Pool = 1, Pat = 2 };

// The odds of one build as the final pass reads them; pairs a < b are at [a − 1][b − 1].
struct CardOdds {
    std::array<float, kMaxCardRunners> winOdds{};  // in units (5.6)
    std::array<int32_t, kMaxCardRunners> winVotes{};
    int32_t winPool = 0;
    std::array<std::array<int32_t, kMaxCardRunners>, kMaxCardRunners - 1> pairVotes{};
    int32_t pairPool = 0;
    OddsSource winSource = OddsSource::None;
    OddsSource pairSource = OddsSource::None;
    // Whether 票数1 and 票数3 hold the race's row: the header's menu items follow them.
    bool winBracketRow = false;
    bool quinellaRow = false;
};

// Pseudo-votes of odds given ten times (56 for 5.6): base / (100 × odds10 − 10), halves to
// the even neighbour. None for odds of 0.01 and below, which have no such votes.
std::optional<int32_t> PseudoVotes(double base, double odds10);

// 単勝読み込み: the win odds of 票数1. True when the row exists and its odds are final.
bool ReadPoolWinOdds(const RaceKey& key, CardOdds& odds);
// 馬連読み込み: the quinella odds of 票数3. True when the row exists and is final.
bool ReadPoolQuinellaOdds(const RaceKey& key, CardOdds& odds);
// 枠連読み込み: the bracket-quinella odds of 票数1, stored under the bracket numbers.
bool ReadPoolBracketOdds(const RaceKey& key, CardOdds& odds);

enum class PatFile { WinBracket, Quinella };
// The file name of a race in the PAT folder: "Zo-" or "Uo-", the racecourse in capital hex,
// the meeting day in decimal, the race number in hex, ".JRA" (Zo-53B.JRA).
QString PatFileName(PatFile file, int venue, int meetingDay, int raceNo);
// The path of the race's file in `folder`, its name matched without regard to case; none
// when the folder is not given, cannot be read or holds no such file.
std::optional<QString> FindPatFile(const QString& folder, PatFile file, int venue, int meetingDay,
                                   int raceNo);

// The readers of the first record of a PAT file, given as its bytes. Each returns false when
// it stopped on a bad record (short, a count or number that is not a number or lies outside
// the field); what it stored before stays, the source flag only changes on success.
// `fieldSize` bounds the horse and bracket numbers together with the format's own limits.
bool ReadPatWinOdds(const QByteArray& record, int fieldSize, CardOdds& odds);
bool ReadPatBracketOdds(const QByteArray& record, int fieldSize, CardOdds& odds);
bool ReadPatQuinellaOdds(const QByteArray& record, bool format98, int fieldSize, CardOdds& odds);

// The card's odds in the routing of the final pass: pool win odds, PAT win odds when they
// are not final; pool quinella odds, and when they are not final the bracket odds for a small
// field or the PAT quinella file for a larger one.
CardOdds ReadCardOdds(const CardBuild& card, const CardSettings& settings);

}  // namespace ta::screens::racecard
