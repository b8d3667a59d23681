#pragma once
// A synthetic JRA-like racing season, made deterministically from a seed: the ten central
// racecourses on their weekend race days on their real courses (season_courses.h), twelve races a
// day, horses that move up the classes as they win, and the jockeys and trainers who ride and train
// them. The model holds what the service's files would say; season_files.h turns it into their
// records.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace ta::season {

struct SeasonOptions {
    int days = 30;  // calendar days from the first date
    uint32_t seed = 1;
    int32_t firstDate = 20240106;  // yyyymmdd, a Saturday
};

// Horse classes, the order of the race conditions they may enter.
enum HorseClass : uint8_t { kUnraced, kMaiden, kOneWin, kTwoWins, kThreeWins, kOpen };

struct Person {
    int32_t code = 0;
    QString name;       // full-width
    QString reading;    // half-width katakana
    char region = '1';  // the service's flag: "1" 栗東, "2" 美浦
    int32_t birthDate = 0;
    int licenceYear = 0;
};

struct Horse {
    int32_t code = 0;
    QString name;
    int birthYear = 0;
    int sex = 0;  // the service's digit: 0 牡, 1 牝, 2 セ
    int coat = 1;
    int trainer = 0;  // index into Season::trainers
    QString sire, dam, damSire, damDam, owner, breeder;
    bool jumper = false;
    uint8_t klass = kUnraced;
    float ability = 0;  // seconds per 1000 m better than an average horse of its class
    float earlySpeed = 0;
    int32_t nextAvailable = 0;  // no race before this date
    int32_t debut = 0;          // the date of the race card that first names it
    int32_t lastRun = 0;        // the date of its last race, 0 before its first
    bool named = false;         // its master record has been written
};

// What else than a normal run became of a runner: 取消 and 除外 never start, 中止 starts and
// does not finish, 失格 loses its place, 降着 is placed behind the horse it hindered.
enum class Abnormal : uint8_t { None, Scratched, Excluded, PulledUp, Disqualified, Demoted };

struct Run {
    int horse = 0;    // index into Season::horses
    int jockey = 0;   // index into Season::jockeys
    int number = 0;   // 馬番 1..18
    int bracket = 0;  // 枠番 1..8
    int weight = 0;   // 斤量 in tenths of a kilogram
    int bodyWeight = 0;
    int weightChange = 0;
    char blinker = '2';
    int cardMark = -1;  // the service's mark digit 0..4, -1 none
    int mainMark = -1;
    int odds = 0;  // final win odds × 10; 0 for a runner that did not start
    int interimOdds = 0;
    int popularity = 0;  // 0 for a runner that did not start
    Abnormal abnormal = Abnormal::None;
    int arrival = 0;                            // 入線着順, 0 for none; dead heats share theirs
    int placing = 0;                            // 確定着順, 0 for none
    int tenths = 0;                             // finishing time in tenths of a second, 0 for none
    int timeCode = 0;                           // M SS T
    QString marginCode = QStringLiteral("  ");  // the service's margin code and sub-code
    QString marginSub = QStringLiteral(" ");
    int first3f = 0, last3f = 0;   // tenths of a second, 0 for none
    std::array<int, 4> corners{};  // 0: no such corner; as the record gives them (+40: 不利)
    int serviceIndex = 0;

    bool started() const {
        return abnormal != Abnormal::Scratched && abnormal != Abnormal::Excluded;
    }
    bool finished() const { return started() && abnormal != Abnormal::PulledUp; }
};

struct Payout {
    QString combination;  // horse number, bracket pair or horse pair as the record writes it
    int yen = 0;
    int popularity = 0;
};

struct Race {
    int32_t date = 0;
    int venue = 0;         // 場コード 1..10
    QString serviceVenue;  // the service's two digits
    int meeting = 0, day = 0, raceNo = 0;
    bool jump = false;
    int course = 0;  // the service's course number (hundreds, tens, units)
    int track = 0;   // トラックコード as the import converts it
    int distance = 0;
    char raceType = '3';    // the service's race type character
    int kind = 13;          // 競走種別 as converted
    QString condition;      // the service's five characters
    int conditionCode = 0;  // 競走条件 as converted
    uint8_t klass = kMaiden;
    QString symbol = QStringLiteral("00");
    QString weightRule = QStringLiteral("01");
    char grade = ' ';  // the service's second grade character
    QString name, shortName;
    int ordinal = 0;
    int startTime = 0;  // hhmm
    char weather = '0', going = '0';
    int estimatedGood = 0, estimatedBad = 0;  // time codes
    std::vector<int> laps;                    // tenths, flat races only
    std::array<int64_t, 5> prize{};           // yen
    int64_t addedMoney = 0;
    std::vector<Run> runs;  // by horse number
    std::vector<Payout> win, place, bracket, quinella, wide;
    std::array<std::array<int, 9>, 9> bracketOdds{};  // [a][b], a <= b, × 10; 0 none
    std::vector<int> quinellaOdds;                    // pairs a < b in record order, × 10
    // What the public staked in the place and wide pools, as shares of each pool: by horse
    // number from 1, and by pair in the quinella's order.
    std::vector<double> placeStakes, wideStakes;
    QString cornerTexts[4];  // passing order at the corners run, "" for none
    int cornerPoints[4] = {12, 2, 3, 4};
    QString startIncident;
};

struct RaceDay {
    int32_t date = 0;
    std::vector<Race> races;
    std::vector<int> newHorses;  // horses first named on this day's race cards
};

struct Season {
    SeasonOptions options;
    std::vector<Person> jockeys, trainers;
    std::vector<Horse> horses;
    std::vector<RaceDay> days;

    int races() const;
    int64_t runners() const;
};

// The race days of options.days from options.firstDate. Half a year is raced before the first
// date and left out, so that the classes open filled with horses and later debutants are two-
// and three-year-olds; `horses` holds every horse of that racing, named in `newHorses` of the
// first kept day that it runs on.
Season GenerateSeason(const SeasonOptions& options);

// About `days` calendar days that end on `lastDate` (yyyymmdd): from the Saturday on or
// before the first of them, so that the season's last race day is on or before lastDate.
SeasonOptions SeasonEndingOn(int32_t lastDate, int days, uint32_t seed);

// Tenths of a second as a time code M SS T (943 → 1343).
int TimeCodeOfTenths(int tenths);
// yyyymmdd plus n days.
int32_t AddDays(int32_t date, int days);

}  // namespace ta::season
